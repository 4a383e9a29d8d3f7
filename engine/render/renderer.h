// Immediate-mode drawing in output pixels, y down, origin top-left; later
// calls draw on top. Consecutive draws from the same texture are batched into
// one device call. World sprites (through the cameras) and UI canvases are
// drawn by their own modules through this.
//
// Depends on: engine/core/math.h, sprite.h, text.h, engine/platform/gpu.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/gpu.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace vt {

// Four corners in pixels: top-left, top-right, bottom-right, bottom-left of
// the unrotated picture.
struct Quad {
  Vec2 corners[4];
};

enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Renderer {
 public:
  static Renderer& Instance();

  void DrawSprite(const Sprite& sprite, const Quad& corners, Color tint = Color::white(), bool flipX = false,
                  bool flipY = false);
  // center and size in pixels, rotation in degrees counter-clockwise on screen.
  void DrawSprite(const Sprite& sprite, Vec2 center, Vec2 size, float rotationDeg, Color tint = Color::white(),
                  bool flipX = false, bool flipY = false);
  // Plain colour; rect x, y is the top-left corner.
  void DrawRect(Rect px, Color color);
  void DrawQuad(const Quad& corners, Color color);
  // 9-sliced: the sprite's borders keep their size (times borderScale pixels
  // per sprite pixel) and the middle stretches. Borders wider than the rect
  // shrink to fit.
  void DrawSliced(const Sprite& sprite, Rect px, Color tint, float borderScale = 1);
  // A bar filled to amount (0..1) in the direction given, texture cut to match.
  void DrawFilled(const Sprite& sprite, Rect px, Color tint, float amount, FillDirection direction);
  // Nested clips intersect.
  void PushClip(Rect px);
  void PopClip();
  // Glyphs without a colour tag take defaultColor; opacity multiplies all.
  void DrawText(const TextLayout& layout, Vec2 topLeftPx, Color defaultColor, float opacity = 1);

  // Sends what is batched to the device (Present and clip changes do it).
  void Flush();
  // Starts a frame: clears the screen, drops anything still batched and
  // empties the clip stack.
  void BeginFrame(Color clear = Color::black());
  // Sends the rest of the frame to the device (before a screenshot or Present).
  void EndFrame() { Flush(); }

 private:
  Renderer() = default;
  // owner keeps the texture alive until the batch is flushed (a sprite may be
  // a temporary).
  void Batch(const std::shared_ptr<Texture>& owner, gpu::TextureId texture, const gpu::Vertex* v4);
  void ApplyClip();

  gpu::TextureId batch_texture_ = 0;
  std::shared_ptr<Texture> batch_owner_;
  std::vector<gpu::Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
};

}  // namespace vt
