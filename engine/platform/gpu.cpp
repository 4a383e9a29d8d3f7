// The drawing device over SDL_Renderer: a table of textures by id, and
// triangles through SDL_RenderGeometry (tinted, rotated, sliced quads all come
// down to it). With no renderer attached every call does nothing.
//
// Depends on: backend.h (SDL2), gpu.h, engine/core/log.h.
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/backend.h"
#include "engine/platform/gpu.h"

namespace vt::gpu {
namespace {

struct Device {
  SDL_Renderer* renderer = nullptr;
  bool software = false;
  uint32_t generation = 0;
  TextureId next_id = 1;
  std::unordered_map<TextureId, SDL_Texture*> textures;
  std::vector<SDL_Vertex> scratch;
  Stats stats;
};

// Never destroyed: textures held by other statics (the glyph cache, the asset
// cache) are released at exit after this file's statics would be gone.
Device& device() {
  static Device* d = new Device();
  return *d;
}

SDL_Texture* find(TextureId id) {
  auto it = device().textures.find(id);
  return it == device().textures.end() ? nullptr : it->second;
}

Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

namespace detail {

void Attach(SDL_Renderer* renderer) {
  Detach();
  device().renderer = renderer;
  device().generation++;
  SDL_RendererInfo info;
  device().software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Detach() {
  Device& d = device();
  for (auto& [id, texture] : d.textures) SDL_DestroyTexture(texture);
  d.textures.clear();
  d.renderer = nullptr;
}

SDL_Renderer* renderer() { return device().renderer; }

}  // namespace detail

bool available() { return device().renderer != nullptr; }
uint32_t generation() { return device().generation; }

TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
  Device& d = device();
  if (!d.renderer || width <= 0 || height <= 0) return 0;
  SDL_Texture* texture =
      SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    log::error("gpu", std::string("cannot create a texture: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // SDL's software renderer blends a smoothly scaled picture through two
  // temporary copies of it, made and freed on every draw; art is read at the
  // size the window shows it, so the nearest texel looks the same there.
  bool linear = smooth && !d.software;
  SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (rgba) {
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  } else {
    // A fresh texture holds undefined pixels; start transparent.
    std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), width * 4);
  }
  TextureId id = d.next_id++;
  d.textures[id] = texture;
  return id;
}

void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba, int pitchBytes) {
  SDL_Texture* texture = find(id);
  if (!texture || !rgba || width <= 0 || height <= 0) return;
  SDL_Rect r{x, y, width, height};
  SDL_UpdateTexture(texture, &r, rgba, pitchBytes);
}

void DestroyTexture(TextureId id) {
  auto& textures = device().textures;
  auto it = textures.find(id);
  if (it == textures.end()) return;
  SDL_DestroyTexture(it->second);
  textures.erase(it);
}

void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  Device& d = device();
  if (!d.renderer || vertexCount <= 0) return;
  SDL_Texture* sdl_texture = texture ? find(texture) : nullptr;
  if (texture && !sdl_texture) return;  // made under an older renderer
  d.scratch.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    d.scratch[i] = SDL_Vertex{{v.position.x, v.position.y},
                              {to_byte(v.color.r), to_byte(v.color.g), to_byte(v.color.b), to_byte(v.color.a)},
                              {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(d.renderer, sdl_texture, d.scratch.data(), vertexCount, indices, indexCount);
  d.stats.drawCalls++;
  d.stats.triangles += (indices ? indexCount : vertexCount) / 3;
}

void SetClip(const Rect* pixels) {
  Device& d = device();
  if (!d.renderer) return;
  if (!pixels) {
    SDL_RenderSetClipRect(d.renderer, nullptr);
    return;
  }
  // Round outwards-in consistently so nested clips never leak a pixel.
  int x0 = static_cast<int>(std::lround(pixels->x));
  int y0 = static_cast<int>(std::lround(pixels->y));
  int x1 = static_cast<int>(std::lround(pixels->x + pixels->w));
  int y1 = static_cast<int>(std::lround(pixels->y + pixels->h));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) {
    // SDL treats an empty clip as "no clip"; clip to a pixel off screen instead.
    r = SDL_Rect{-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(d.renderer, &r);
}

void Clear(Color color) {
  Device& d = device();
  if (!d.renderer) return;
  SDL_RenderSetClipRect(d.renderer, nullptr);
  SDL_SetRenderDrawColor(d.renderer, to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a));
  SDL_RenderClear(d.renderer);
}

const Stats& stats() { return device().stats; }
void ResetStats() { device().stats = Stats{}; }

}  // namespace vt::gpu

namespace vt {

bool ReadRendererPixels(SDL_Renderer* renderer, Bitmap& out) {
  if (!renderer) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
    log::error("gpu", std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace vt
