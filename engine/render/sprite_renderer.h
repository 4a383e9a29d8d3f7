// World sprites: a picture on a scene object, drawn through the main camera.
//
// The picture covers the sprite's world size (pixels / pixelsPerUnit) around
// its pivot, placed by the object's Transform (position, rotation, scale,
// through the parents); a negative scale mirrors it like a flip does. With no
// sprite it draws a plain rectangle of `size` world units (overlays, shapes
// of the sandbox). color tints the picture and its alpha is the opacity.
//
// Draw order: lower sortingLayer first, then lower sortingOrder, then the
// order the renderers were created; later draws cover earlier ones. The
// render phase calls SpriteRenderer::RenderAll() before the UI canvases.
// Renderers outside the camera's view are skipped, and drawing is clipped to
// the camera's viewport (the portrait area of a landscape window).
//
// Depends on: engine/scene, engine/render/renderer.h and sprite.h,
// engine/camera/camera.h, engine/tween/tween.h (the colour helpers).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace vt {

class Camera;
struct Quad;

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite);
  ~SpriteRenderer() override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float opacity() const { return color_.a; }
  void setOpacity(float a) { color_.a = clamp01(a); }
  // Multiplies color; a skeleton tints all its parts through this.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;

  // World size of the drawn rectangle: the sprite's own size, or `size` when
  // there is no sprite.
  Vec2 size() const;
  void setSize(Vec2 s) { size_ = s; }

  // The four corners in world space: top-left, top-right, bottom-right,
  // bottom-left of the unflipped picture.
  void WorldCorners(Vec2 out[4]) const;
  // The world-space box around those corners.
  Rect worldBounds() const;
  // Serial of creation (ties in the draw order).
  uint64_t serial() const { return serial_; }

  // Draws every participating renderer through the camera (the main camera
  // when none is given), in draw order. Answers how many were drawn.
  static int RenderAll(const Camera* camera = nullptr);
  // The participating renderers in draw order (tests, the inspector).
  static std::vector<SpriteRenderer*> DrawOrder();

 private:
  void Register();
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  Color tint_ = Color::white();
  Vec2 size_{1, 1};
  uint64_t serial_ = 0;
};

// Colour and opacity tweens on a renderer, keyed to it (Tweens::Kill(&renderer))
// and bound to its object.
Tween DOColor(SpriteRenderer& r, Color end, float duration);
Tween DOFade(SpriteRenderer& r, float alpha, float duration);

}  // namespace vt
