// CPU-side pictures: straight-alpha RGBA8 pixels, rows top to bottom. Loading
// and saving go through SDL2_image; loading is safe on a worker thread (it
// touches no renderer). Called Bitmap, not Image: vt::Image is the UI image
// component that game panels use everywhere.
//
// Depends on: engine/core/result.h (SDL2_image in the .cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace vt {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Reads a PNG (or any format SDL2_image knows). A failure names the file and
// what is wrong with it; the caller logs it.
//
// scale below 1 reads the picture smaller (ScaledImageSize), each pixel the
// alpha-weighted average of the ones it covers. It is converted a few rows at
// a time, so the full-size picture is never held as RGBA: the 2400 × 3000
// map, drawn at 0.6 in a 540-pixel window, then costs 10 MB and not 29.
Result<Bitmap> LoadImageFile(const std::string& path, float scale = 1);
// The size a picture of `full` pixels is read at by LoadImageFile(path, scale):
// each side rounded, at least one pixel. scale is taken within [1/4, 1].
ImageSize ScaledImageSize(ImageSize full, float scale);
// A picture's size without decoding it (from a PNG's header; other formats
// are decoded). Fails, naming the file, when it is no picture or too big.
Result<ImageSize> ReadImageSize(const std::string& path);
bool SavePNG(const Bitmap& image, const std::string& path);
// quality 0..100.
bool SaveJPG(const Bitmap& image, const std::string& path, int quality);

}  // namespace vt
