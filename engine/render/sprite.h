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
// Art goes to the device only as finely as the output can show it: a
// 540-pixel-wide window draws the 900-unit canvas at 0.6 pixels a unit, so
// texels beyond that are memory nobody sees (the map alone is 29 MB whole,
// 11 MB at 0.625). SetArtDetail follows the output; when it grows (a bigger
// window) such art is read again, finer, at its next draw. Pictures of at most
// kSmallArtPixels (small icons) always go whole: they cost little and lose
// the most. A texture's width() and height() stay the picture's own size
// whatever it went to the device at: sprites, borders and UVs work in those.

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
  // Reads the picture again at a scale (0..1] of its own size
  // (LoadImageFile(path, scale) does).
  using Reload = std::function<Result<Bitmap>(float scale)>;

  // smooth: linear filtering (art); false for pixel-exact textures.
  static std::shared_ptr<Texture> FromImage(Bitmap image, bool smooth = true);
  // size: the picture's own; pixels: the picture read at any scale of it
  // (artScaleFor(size) saves reading it twice).
  static std::shared_ptr<Texture> FromArt(ImageSize size, Bitmap pixels, Reload reload, bool smooth = true);
  // Art made from now on goes to the device at its first draw instead of
  // at once (headless runs; App::Init sets it).
  static void SetArtWaitsForFirstDraw(bool on);
  static bool artWaitsForFirstDraw();
  // Art known only by its size so far: its first draw reads the pixels
  // through reload (loaders use it while art waits for its first draw, and
  // then need not decode the picture at all).
  static std::shared_ptr<Texture> FromArtSize(ImageSize size, Reload reload, bool smooth = true);

  // Art of at most this many pixels always goes whole (see above).
  static constexpr int kSmallArtPixels = 128 * 128;
  // outputPixelsPerUnit: output pixels per canvas unit (the UI's scale).
  // Kept in steps of 1/8 between 1/4 and 1, so dragging a window's edge
  // does not read the art again at every pixel.
  static void SetArtDetail(float outputPixelsPerUnit);
  // Exact detail, for a renderer that draws on the CPU: there a picture drawn
  // at its own size is a plain copy, about three times cheaper than a scaled
  // one, so art is read at the canvas's own scale (between 1/4 and 1). A new
  // scale is taken at once the first time, then only once the output has
  // held it for kExactDetailSettleFrames calls (a window being dragged
  // larger does not read its art again every frame).
  static void SetArtDetailExact(bool exact);
  static constexpr int kExactDetailSettleFrames = 30;
  static float artDetail();
  // The scale art of this size goes to the device at now.
  static float artScaleFor(ImageSize size);

  // Drawn frames, counted by the renderer (BeginFrame); art remembers the
  // last one it was drawn in.
  static void CountDrawnFrame();
  static uint64_t drawnFrames();
  // Lets the device copy of every art texture go that was not drawn in frame
  // `frame` or later; its next draw reads the file again. Unused art then
  // costs no device memory: the lobby's pictures during a run, the loading
  // screen's while playing. Returns the device bytes let go.
  static size_t LetArtGoUnlessDrawnSince(uint64_t frame);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The picture's own size.
  int width() const { return width_; }
  int height() const { return height_; }
  // The size it went to the device at (0 before its first upload).
  int deviceWidth() const { return device_width_; }
  int deviceHeight() const { return device_height_; }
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
  Texture();
  void SetPixels(Bitmap image);
  bool FetchPixels();
  bool Upload();
  bool WantsFinerDetail() const;
  void UploadFiner();

  Bitmap image_;
  Reload reload_;  // set for art: its pixels go after each upload
  int width_ = 0;
  int height_ = 0;
  int device_width_ = 0;
  int device_height_ = 0;
  bool smooth_ = true;
  bool detail_settled_ = false;  // no finer upload is tried again
  uint64_t last_drawn_ = 0;      // a drawnFrames() value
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
