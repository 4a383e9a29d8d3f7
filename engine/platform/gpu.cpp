// The drawing device over SDL_Renderer: a table of textures by id, and
// triangles through SDL_RenderGeometry (tinted, rotated, sliced quads all come
// down to it). With no renderer attached every call does nothing.
//
// SDL's software renderer turns upright quads of one colour into blits, but
// fills every other triangle pixel by pixel with two divisions each; a
// textured quad turned as a whole (the swinging hand, an item lying askew)
// goes to it as one rotated copy instead, about twice as fast.
//
// Depends on: backend.h (SDL2), gpu.h, engine/core/log.h.
#include <cmath>
#include <optional>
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
  std::vector<int> quad_indices;  // 0 1 2 0 2 3, 4 5 6 4 6 7, …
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

// What Renderer::Batch sends: four corners a quad, two triangles each.
bool is_quad_list(const int* indices, int indexCount, int vertexCount) {
  if (!indices || vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
  for (int q = 0; q < vertexCount / 4; ++q) {
    const int* i = indices + q * 6;
    int b = q * 4;
    if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
  }
  return true;
}

struct TurnedQuad {
  SDL_Rect source;
  SDL_FRect target;  // before turning, about its centre
  double degrees;    // clockwise on screen
  int flip;          // SDL_RendererFlip
  SDL_Color color;
};

// Corners top-left, top-right, bottom-right, bottom-left of a rectangle that
// is turned (not upright), in one colour, its texture rectangle upright.
std::optional<TurnedQuad> as_turned_quad(const SDL_Vertex* v, int texture_w, int texture_h) {
  auto same_color = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  for (int k = 1; k < 4; ++k)
    if (!same_color(v[k].color, v[0].color)) return std::nullopt;
  float u0 = v[0].tex_coord.x, t0 = v[0].tex_coord.y, u1 = v[2].tex_coord.x, t1 = v[2].tex_coord.y;
  if (v[1].tex_coord.x != u1 || v[1].tex_coord.y != t0 || v[3].tex_coord.x != u0 || v[3].tex_coord.y != t1) return std::nullopt;
  if (u0 == u1 || t0 == t1) return std::nullopt;
  float ax = v[1].position.x - v[0].position.x, ay = v[1].position.y - v[0].position.y;  // along the top
  float bx = v[3].position.x - v[0].position.x, by = v[3].position.y - v[0].position.y;  // down the left side
  if (ay == 0 && bx == 0) return std::nullopt;  // upright: SDL blits it as it is
  float w = std::hypot(ax, ay), h = std::hypot(bx, by);
  if (w < 1 || h < 1) return std::nullopt;
  // A true rectangle, not mirrored: square corners, the fourth where the other three put it.
  if (std::fabs(ax * bx + ay * by) > 1e-3f * w * h || ax * by - ay * bx <= 0) return std::nullopt;
  if (std::fabs(v[0].position.x + ax + bx - v[2].position.x) > 0.05f ||
      std::fabs(v[0].position.y + ay + by - v[2].position.y) > 0.05f)
    return std::nullopt;
  TurnedQuad q;
  float sx0 = std::min(u0, u1) * texture_w, sy0 = std::min(t0, t1) * texture_h;
  q.source = {static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
              static_cast<int>(std::lround(std::fabs(u1 - u0) * texture_w)),
              static_cast<int>(std::lround(std::fabs(t1 - t0) * texture_h))};
  if (q.source.w <= 0 || q.source.h <= 0) return std::nullopt;
  float cx = (v[0].position.x + v[2].position.x) * 0.5f, cy = (v[0].position.y + v[2].position.y) * 0.5f;
  q.target = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  q.degrees = std::atan2(ay, ax) * 180.0 / 3.14159265358979;
  q.flip = (u0 > u1 ? SDL_FLIP_HORIZONTAL : 0) | (t0 > t1 ? SDL_FLIP_VERTICAL : 0);
  q.color = v[0].color;
  return q;
}

void draw_turned(SDL_Renderer* renderer, SDL_Texture* texture, const TurnedQuad& q) {
  SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(texture, q.color.a);
  SDL_RenderCopyExF(renderer, texture, &q.source, &q.target, q.degrees, nullptr, static_cast<SDL_RendererFlip>(q.flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

// Quads [first, end) of the scratch vertices as triangles.
void draw_quads(Device& d, SDL_Texture* texture, int first, int end) {
  if (end <= first) return;
  size_t needed = static_cast<size_t>(end - first) * 6;
  for (int q = static_cast<int>(d.quad_indices.size() / 6); d.quad_indices.size() < needed; ++q)
    for (int i : {0, 1, 2, 0, 2, 3}) d.quad_indices.push_back(q * 4 + i);
  SDL_RenderGeometry(d.renderer, texture, d.scratch.data() + static_cast<size_t>(first) * 4, (end - first) * 4,
                     d.quad_indices.data(), static_cast<int>(needed));
}

// The software renderer's road: runs of quads as triangles, turned ones as rotated copies.
void draw_quads_in_software(Device& d, SDL_Texture* texture, int quads) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  int run_start = 0;
  for (int q = 0; q < quads; ++q) {
    std::optional<TurnedQuad> turned = as_turned_quad(d.scratch.data() + static_cast<size_t>(q) * 4, w, h);
    if (!turned) continue;
    draw_quads(d, texture, run_start, q);
    draw_turned(d.renderer, texture, *turned);
    run_start = q + 1;
  }
  draw_quads(d, texture, run_start, quads);
}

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
bool software() { return device().renderer && device().software; }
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
  if (d.software && sdl_texture && is_quad_list(indices, indexCount, vertexCount))
    draw_quads_in_software(d, sdl_texture, vertexCount / 4);
  else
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
