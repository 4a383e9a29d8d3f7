// Textures and sprites. A Texture is a shared handle on pixels that live on
// the drawing device; it keeps its CPU copy so it can be uploaded again when
// the renderer is re-created (and so it can be made before any renderer
// exists, as unit tests and early loads do). A Sprite is a rectangle of a
// texture with a pivot, 9-slice borders and a pixels-per-unit scale.
//
// Depends on: engine/core/math.h, engine/platform/gpu.h, engine/platform/image.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/gpu.h"
#include "engine/platform/image.h"

namespace vt {

class Texture {
 public:
  // smooth: linear filtering (art); false for pixel-exact textures.
  static std::shared_ptr<Texture> FromImage(Bitmap image, bool smooth = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Bitmap& image() const { return image_; }
  // The device handle, uploading first if needed; 0 with no renderer open.
  gpu::TextureId handle();
  // Replaces a region of the pixels (the glyph atlas writes through this).
  void Write(int x, int y, int w, int h, const uint8_t* rgba);

 private:
  Texture() = default;
  Bitmap image_;
  bool smooth_ = true;
  gpu::TextureId id_ = 0;
  uint32_t generation_ = 0;
  bool dirty_ = false;
  int dirty_top_ = 0;
  int dirty_bottom_ = 0;
};

// 9-slice borders in texture pixels.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect pixels;                 // in texture pixels; x, y is the top-left corner (image rows go down)
  Vec2 pivot{0.5f, 0.5f};      // 0..1 from the bottom-left of the rectangle
  SpriteBorder border;
  float pixelsPerUnit = 100;
  std::string key;             // the asset key it was loaded under (for logs)

  // Size in world units.
  Vec2 worldSize() const { return {pixels.w / pixelsPerUnit, pixels.h / pixelsPerUnit}; }
  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string key = {});
};

}  // namespace vt
