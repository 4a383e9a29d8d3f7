// Textures and sprites. A Texture is a shared handle on pixels that live on
// the drawing device. A Sprite is a rectangle of a texture with a pivot,
// 9-slice borders and a pixels-per-unit scale.
//
// Two kinds of texture:
//   FromImage  keeps its CPU copy for good: the glyph atlas writes into it,
//              and it can be uploaded again whenever the renderer is re-created
//              (and made before any renderer exists, as unit tests do).
//   FromArt    art that never changes after loading: uploaded as soon as a
//              renderer is open, then its CPU copy is let go (the 2400 × 3000
//              map background alone would otherwise keep 29 MB beside its
//              texture). If the renderer is ever re-created, the reload
//              function (the picture's file) brings the pixels back for one
//              more upload. Nothing reads art pixels back: hit-testing uses
//              rectangles, screenshots read the rendered screen.
//              Headless runs draw only for a screenshot, and most (bots,
//              benchmarks) never do: with SetArtWaitsForFirstDraw(true) art
//              keeps only its size when loaded, and its first draw reads the
//              file again for the upload.
//
// Depends on: engine/core/math.h, engine/core/result.h, engine/platform/gpu.h,
// engine/platform/image.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/platform/gpu.h"
#include "engine/platform/image.h"

namespace vt {

class Texture {
 public:
  using Reload = std::function<Result<Bitmap>()>;

  // smooth: linear filtering (art); false for pixel-exact textures.
  static std::shared_ptr<Texture> FromImage(Bitmap image, bool smooth = true);
  static std::shared_ptr<Texture> FromArt(Bitmap image, Reload reload, bool smooth = true);
  // Art made from now on goes to the device at its first draw instead of
  // at once (headless runs; App::Init sets it).
  static void SetArtWaitsForFirstDraw(bool on);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The device handle, uploading first if needed; 0 with no renderer open.
  gpu::TextureId handle();
  // Replaces a region of the pixels (the glyph atlas writes through this).
  // Only textures made FromImage keep pixels to write into.
  void Write(int x, int y, int w, int h, const uint8_t* rgba);

  // Bytes of pixels this texture keeps on the CPU.
  size_t cpuBytes() const { return image_.rgba.size(); }
  // The same summed over every texture alive (benchmarks, tests).
  static size_t cpuBytesHeld();

 private:
  Texture() = default;
  void SetPixels(Bitmap image);
  bool Upload();

  Bitmap image_;
  Reload reload_;  // set for art: its pixels go after each upload
  int width_ = 0;
  int height_ = 0;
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
