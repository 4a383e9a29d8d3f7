// Immediate-mode drawing: every shape becomes quads in a batch that goes to
// the device in one call until the texture or the clip changes.
//
// Depends on: renderer.h, engine/platform/gpu.h.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// Turns each shape into quads of four vertices held on the CPU until they go to the device. Draw
// calls first reject what cannot be seen, then ask the texture for its handle, which may upload
// it, compute corners and UVs, and append through Batch. A change of texture, a full batch or a
// clip change sends the pending quads, so draw order is kept. Callers run BeginFrame first, since
// it discards pending quads and open clips, and EndFrame last, to send the remainder.
constexpr size_t kMaxBatchQuads = 4096;

struct UvRect {
  float u0, v0, u1, v1;
};

// Divides by the picture's own size, not its device size, so UVs hold when art was uploaded
// coarser. For a 256-wide texture, x = 64 and w = 128 give u from 0.25 to 0.75. The floor of 1
// avoids dividing by zero.
UvRect sprite_uv(const Sprite& sprite) {
  float tw = sprite.texture ? static_cast<float>(std::max(1, sprite.texture->width())) : 1.0f;
  float th = sprite.texture ? static_cast<float>(std::max(1, sprite.texture->height())) : 1.0f;
  return {sprite.pixels.x / tw, sprite.pixels.y / th, (sprite.pixels.x + sprite.pixels.w) / tw,
          (sprite.pixels.y + sprite.pixels.h) / th};
}

gpu::TextureId sprite_texture(const Sprite& sprite) { return sprite.texture ? sprite.texture->handle() : 0; }

// Axis-aligned shapes are snapped to whole pixels, like the sliced cells
// below: neighbouring pieces then share exact edges.
Rect snapped(Rect px) {
  // Rounds both edges rather than the width: x = 10.4 with w = 10.2 runs from 10 to 21, and a
  // neighbour starting at 20.6 also starts at 21. A very thin shape can round to zero width.
  float x0 = std::round(px.x), y0 = std::round(px.y);
  return {x0, y0, std::round(px.x + px.w) - x0, std::round(px.y + px.h) - y0};
}

// A quad as four vertices: top-left, top-right, bottom-right, bottom-left.
void axis_quad(gpu::Vertex* v, Rect px, UvRect uv, Color c) {
  v[0] = {{px.x, px.y}, c, {uv.u0, uv.v0}};
  v[1] = {{px.x + px.w, px.y}, c, {uv.u1, uv.v0}};
  v[2] = {{px.x + px.w, px.y + px.h}, c, {uv.u1, uv.v1}};
  v[3] = {{px.x, px.y + px.h}, c, {uv.u0, uv.v1}};
}

// Rectangles that do not overlap give a size of zero, not a negative one, so a clip nested inside
// an empty clip stays empty.
Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Renderer& Renderer::Instance() {
  static Renderer renderer;
  return renderer;
}

void Renderer::Batch(const std::shared_ptr<Texture>& owner, gpu::TextureId texture, const gpu::Vertex* v4) {
  // The size is tested before appending, so a batch holds at most 4096 quads, or 16384 vertices.
  if (texture != batch_texture_ || vertices_.size() >= kMaxBatchQuads * 4) {
    Flush();
    batch_texture_ = texture;
    batch_owner_ = owner;
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), v4, v4 + 4);
  // Two triangles share the top-left to bottom-right diagonal. The second quad in a batch has base
  // 4 and adds 4, 5, 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::Flush() {
  if (!vertices_.empty())
    gpu::DrawTriangles(batch_texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
  batch_owner_.reset();
}

void Renderer::BeginFrame(Color clear) {
  // Counted before any drawing, so textures drawn from here on are marked with this frame's number
  // and not the last one's.
  Texture::CountDrawnFrame();
  vertices_.clear();
  indices_.clear();
  batch_owner_.reset();
  clips_.clear();
  gpu::SetClip(nullptr);
  gpu::Clear(clear);
}

void Renderer::DrawSprite(const Sprite& sprite, const Quad& q, Color tint, bool flipX, bool flipY) {
  // Tested before the handle is asked for, so a fully transparent sprite neither uploads its
  // texture nor marks it as drawn.
  if (tint.a <= 0) return;
  gpu::TextureId texture = sprite_texture(sprite);
  if (!texture) return;
  UvRect uv = sprite_uv(sprite);
  // Flipping swaps texture coordinates and leaves the corners where they are.
  if (flipX) std::swap(uv.u0, uv.u1);
  if (flipY) std::swap(uv.v0, uv.v1);
  gpu::Vertex v[4] = {{q.corners[0], tint, {uv.u0, uv.v0}},
                      {q.corners[1], tint, {uv.u1, uv.v0}},
                      {q.corners[2], tint, {uv.u1, uv.v1}},
                      {q.corners[3], tint, {uv.u0, uv.v1}}};
  Batch(sprite.texture, texture, v);
}

void Renderer::DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDeg, Color tint, bool flipX,
                          bool flipY) {
  float r = rotationDeg * 3.14159265358979f / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  // Counter-clockwise as seen on a y-down screen.
  auto place = [&](float x, float y) { return Vec2{center.x + x * c + y * s, center.y - x * s + y * c}; };
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  Quad q{{place(-hx, -hy), place(hx, -hy), place(hx, hy), place(-hx, hy)}};
  DrawSprite(sprite, q, tint, flipX, flipY);
}

void Renderer::DrawRect(Rect px, Color color) {
  if (color.a <= 0 || px.w <= 0 || px.h <= 0) return;
  gpu::Vertex v[4];
  axis_quad(v, snapped(px), {0, 0, 0, 0}, color);
  // Texture 0 stands for plain colour. Colour is stored per vertex, so rects and quads of
  // different colours share one batch.
  Batch(nullptr, 0, v);
}

void Renderer::DrawQuad(const Quad& q, Color color) {
  if (color.a <= 0) return;
  gpu::Vertex v[4] = {{q.corners[0], color, {}}, {q.corners[1], color, {}}, {q.corners[2], color, {}},
                      {q.corners[3], color, {}}};
  Batch(nullptr, 0, v);
}

void Renderer::DrawSliced(const Sprite& sprite, Rect px, Color tint, float borderScale) {
  if (tint.a <= 0 || px.w <= 0 || px.h <= 0) return;
  gpu::TextureId texture = sprite_texture(sprite);
  if (!texture) return;
  const SpriteBorder& b = sprite.border;
  float l = b.left * borderScale, r = b.right * borderScale, t = b.top * borderScale, bo = b.bottom * borderScale;
  // Borders that do not fit shrink together, keeping their proportions.
  if (l + r > px.w && l + r > 0) {
    float k = px.w / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > px.h && t + bo > 0) {
    float k = px.h / (t + bo);
    t *= k;
    bo *= k;
  }
  // Cell edges on whole pixels: neighbouring cells then share exact edges, and
  // the rasteriser leaves no hairline seam between them.
  float xs[4] = {std::round(px.x), std::round(px.x + l), std::round(px.x + px.w - r), std::round(px.x + px.w)};
  float ys[4] = {std::round(px.y), std::round(px.y + t), std::round(px.y + px.h - bo), std::round(px.y + px.h)};
  UvRect uv = sprite_uv(sprite);
  float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
  // The cuts in the texture use the unscaled borders: borderScale and shrinking change only the
  // size on screen.
  float us[4] = {uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1};
  float vs[4] = {uv.v0, uv.v0 + b.top / th, uv.v1 - b.bottom / th, uv.v1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Skips cells with no border on that side, or whose edges met after shrinking or rounding.
      if (cell.w <= 0 || cell.h <= 0) continue;
      gpu::Vertex v[4];
      axis_quad(v, cell, {us[col], vs[row], us[col + 1], vs[row + 1]}, tint);
      Batch(sprite.texture, texture, v);
    }
  }
}

void Renderer::DrawFilled(const Sprite& sprite, Rect px, Color tint, float amount, FillDirection direction) {
  amount = clamp01(amount);
  if (amount <= 0 || tint.a <= 0) return;
  gpu::TextureId texture = sprite_texture(sprite);
  if (!texture) return;
  UvRect uv = sprite_uv(sprite);
  Rect part = px;
  switch (direction) {
    case FillDirection::LeftToRight:
      part.w = px.w * amount;
      uv.u1 = lerp(uv.u0, uv.u1, amount);
      break;
    case FillDirection::RightToLeft:
      part.w = px.w * amount;
      part.x = px.x + px.w - part.w;
      // The texture is cut at the same end as the rect. With amount 0.25 and a width of 200, the
      // part is the last 50 pixels and u0 moves to a quarter of the way back from u1.
      uv.u0 = lerp(uv.u1, uv.u0, amount);
      break;
    case FillDirection::BottomToTop:
      part.h = px.h * amount;
      part.y = px.y + px.h - part.h;
      uv.v0 = lerp(uv.v1, uv.v0, amount);
      break;
    case FillDirection::TopToBottom:
      part.h = px.h * amount;
      uv.v1 = lerp(uv.v0, uv.v1, amount);
      break;
  }
  gpu::Vertex v[4];
  axis_quad(v, snapped(part), uv, tint);
  Batch(sprite.texture, texture, v);
}

void Renderer::PushClip(Rect px) {
  // The stack stores clips already intersected, so its top is the whole effective clip and popping
  // restores the outer one without recomputing.
  clips_.push_back(clips_.empty() ? px : intersect(clips_.back(), px));
  ApplyClip();
}

void Renderer::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  ApplyClip();
}

void Renderer::ApplyClip() {
  // Quads already batched belong to the old clip, so they must be sent before the device gets the
  // new one.
  Flush();
  gpu::SetClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::DrawText(const TextLayout& layout, Vec2 topLeftPx, Color defaultColor, float opacity) {
  if (opacity <= 0) return;
  GlyphCache& cache = GlyphCache::Instance();
  // Pixel-align the origin so glyphs land on whole pixels and stay sharp.
  Vec2 origin{std::round(topLeftPx.x), std::round(topLeftPx.y)};
  for (const GlyphQuad& g : layout.glyphs) {
    if (g.page < 0 || static_cast<size_t>(g.page) >= cache.pageCount()) continue;
    std::shared_ptr<Texture> page = cache.page(g.page);
    // Asking for the handle also sends glyph rows written to the page since its last upload,
    // before the quads that need them are drawn.
    gpu::TextureId texture = page->handle();
    if (!texture) return;
    // A tagged colour keeps its own hue but fades with the label.
    Color c = g.hasColor ? g.color.with_alpha(g.color.a * defaultColor.a) : defaultColor;
    c.a *= opacity;
    if (c.a <= 0) continue;
    gpu::Vertex v[4];
    axis_quad(v, {origin.x + g.pixels.x, origin.y + g.pixels.y, g.pixels.w, g.pixels.h},
              {g.uv.x, g.uv.y, g.uv.x + g.uv.w, g.uv.y + g.uv.h}, c);
    Batch(page, texture, v);
  }
}

}  // namespace vt
