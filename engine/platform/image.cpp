// PNG and JPEG in and out through SDL2_image, converted to our straight-alpha
// RGBA8 layout (and read smaller on request). Safe to call from a worker thread: no renderer is involved.
//
// Depends on: image.h, engine/core/log.h, SDL2, SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/image.h"

namespace vt {
namespace {

// No picture of the game comes near this; a bigger one is a damaged or wrong
// file, and decoding it whole could take gigabytes.
constexpr int kMaxImageSide = 8192;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t big_endian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void init_image_library() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// A surface that borrows the image's pixels.
SDL_Surface* borrow_surface(const Bitmap& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                            image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

bool image_is_whole(const Bitmap& image) {
  return !image.empty() && image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

Result<> check_size(const std::string& path, int width, int height) {
  if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) return Ok();
  return Fail(path + ": picture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
              std::to_string(kMaxImageSide) + " pixels a side");
}

// Copies a converted surface's rows into the bitmap.
void copy_rows(SDL_Surface* rgba, Bitmap& out) {
  out.width = rgba->w;
  out.height = rgba->h;
  // Sizes in size_t: rows times pitch can pass what an int holds.
  const size_t row_bytes = static_cast<size_t>(rgba->w) * 4;
  const size_t pitch = static_cast<size_t>(rgba->pitch);
  out.rgba.resize(row_bytes * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (size_t y = 0; y < static_cast<size_t>(rgba->h); ++y) std::memcpy(&out.rgba[y * row_bytes], pixels + y * pitch, row_bytes);
  SDL_UnlockSurface(rgba);
}

// Converts into the bitmap's own buffer, so a big picture is held once as
// decoded and once as RGBA, never twice as RGBA (the map is 29 MB so). A
// plain copy without blending gives the same pixels SDL_ConvertSurfaceFormat
// does; a colour key (which a blit would skip, not clear) takes that slower
// road.
Result<> convert_into(SDL_Surface* loaded, Bitmap& out) {
  if (SDL_HasColorKey(loaded)) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return Fail(SDL_GetError());
    copy_rows(rgba, out);
    SDL_FreeSurface(rgba);
    return Ok();
  }
  out.width = loaded->w;
  out.height = loaded->h;
  out.rgba.resize(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h) * 4);
  SDL_Surface* target = borrow_surface(out);
  if (!target) return Fail(SDL_GetError());
  SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
  bool ok = SDL_BlitSurface(loaded, nullptr, target, nullptr) == 0;
  SDL_FreeSurface(target);
  if (!ok) return Fail(SDL_GetError());
  return Ok();
}

// Where each output pixel's run of source pixels starts along one side
// (to + 1 entries, the last one `from`); every run holds at least one pixel
// because the picture only ever gets smaller.
std::vector<int> run_starts(int from, int to) {
  std::vector<int> starts(static_cast<size_t>(to) + 1);
  for (int i = 0; i <= to; ++i) starts[i] = static_cast<int>(static_cast<int64_t>(i) * from / to);
  return starts;
}

// One output row from a band of converted source rows. Colours are weighted by
// alpha, so a half-transparent edge does not pull in the black of the clear
// pixels beside it; a pixel made of clear ones only keeps their plain average,
// which the linear filter blends with its neighbours.
void average_band(const uint8_t* band, int rows, int source_width, const std::vector<int>& xs, uint8_t* out) {
  const int out_width = static_cast<int>(xs.size()) - 1;
  for (int ox = 0; ox < out_width; ++ox) {
    uint32_t n = 0, a = 0, weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
    for (int y = 0; y < rows; ++y) {
      const uint8_t* p = band + (static_cast<size_t>(y) * source_width + xs[ox]) * 4;
      for (int x = xs[ox]; x < xs[ox + 1]; ++x, p += 4) {
        for (int c = 0; c < 3; ++c) {
          weighted[c] += static_cast<uint32_t>(p[c]) * p[3];
          plain[c] += p[c];
        }
        a += p[3];
        ++n;
      }
    }
    uint8_t* o = out + static_cast<size_t>(ox) * 4;
    for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(a ? (weighted[c] + a / 2) / a : (plain[c] + n / 2) / n);
    o[3] = static_cast<uint8_t>((a + n / 2) / n);
  }
}

// Reads `source` into a smaller bitmap a band of rows at a time: each band is
// converted to RGBA in a scratch buffer and averaged down into one output row.
Result<> scale_into(SDL_Surface* source, ImageSize size, Bitmap& out) {
  out.width = size.width;
  out.height = size.height;
  out.rgba.assign(static_cast<size_t>(size.width) * size.height * 4, 0);
  const std::vector<int> xs = run_starts(source->w, size.width);
  const std::vector<int> ys = run_starts(source->h, size.height);
  Bitmap band;
  band.width = source->w;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  for (int oy = 0; oy < size.height; ++oy) {
    const int rows = ys[oy + 1] - ys[oy];
    if (band.height < rows) {
      band.height = rows;
      band.rgba.resize(static_cast<size_t>(band.width) * rows * 4);
    }
    SDL_Surface* target = borrow_surface(band);
    if (!target) return Fail(SDL_GetError());
    SDL_Rect from{0, ys[oy], source->w, rows};
    bool ok = SDL_BlitSurface(source, &from, target, nullptr) == 0;
    SDL_FreeSurface(target);
    if (!ok) return Fail(SDL_GetError());
    average_band(band.rgba.data(), rows, band.width, xs, out.pixel(0, oy));
  }
  return Ok();
}

// A colour-keyed picture is turned into alpha first (a plain blit would leave
// its keyed pixels as they were), then scaled like any other.
Result<> convert_scaled(SDL_Surface* loaded, ImageSize size, Bitmap& out) {
  if (!SDL_HasColorKey(loaded)) return scale_into(loaded, size, out);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return Fail(SDL_GetError());
  Result<> scaled = scale_into(rgba, size, out);
  SDL_FreeSurface(rgba);
  return scaled;
}

}  // namespace

ImageSize ScaledImageSize(ImageSize full, float scale) {
  if (!(scale < 1)) return full;  // also NaN
  scale = std::max(scale, 1.0f / 16);
  auto side = [scale](int n) { return std::clamp(static_cast<int>(std::lround(n * scale)), 1, std::max(n, 1)); };
  return {side(full.width), side(full.height)};
}

Result<Bitmap> LoadImageFile(const std::string& path, float scale) {
  init_image_library();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Fail(path + ": cannot read the picture (" + IMG_GetError() + ")");
  Result<> size = check_size(path, loaded->w, loaded->h);
  if (!size) {
    SDL_FreeSurface(loaded);
    return size.error_only();
  }
  const ImageSize full{loaded->w, loaded->h};
  const ImageSize wanted = ScaledImageSize(full, scale);
  Bitmap out;
  Result<> converted = wanted.width == full.width && wanted.height == full.height ? convert_into(loaded, out)
                                                                                  : convert_scaled(loaded, wanted, out);
  SDL_FreeSurface(loaded);
  if (!converted) return Fail(path + ": cannot convert the picture (" + converted.error() + ")");
  return out;
}

Result<ImageSize> ReadImageSize(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return Fail(path + ": cannot read the picture (" + SDL_GetError() + ")");
  uint8_t head[24] = {};
  bool whole = SDL_RWread(file, head, 1, sizeof head) == sizeof head;
  SDL_RWclose(file);
  if (whole && std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0) {
    // A PNG's first chunk is its header, and holds the size.
    if (std::memcmp(head + 12, "IHDR", 4) != 0) return Fail(path + ": cannot read the picture (no PNG header)");
    ImageSize size{static_cast<int>(big_endian32(head + 16)), static_cast<int>(big_endian32(head + 20))};
    Result<> fits = check_size(path, size.width, size.height);
    if (!fits) return fits.error_only();
    return size;
  }
  // Anything else is rare enough to decode whole for its size.
  Result<Bitmap> image = LoadImageFile(path);
  if (!image) return image.error_only();
  return ImageSize{image->width, image->height};
}

bool SavePNG(const Bitmap& image, const std::string& path) {
  if (!image_is_whole(image)) return false;
  init_image_library();
  SDL_Surface* surface = borrow_surface(image);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) log::error("image", path + ": cannot write the PNG (" + IMG_GetError() + ")");
  SDL_FreeSurface(surface);
  return ok;
}

bool SaveJPG(const Bitmap& image, const std::string& path, int quality) {
  if (!image_is_whole(image)) return false;
  init_image_library();
  SDL_Surface* surface = borrow_surface(image);
  if (!surface) return false;
  bool ok = IMG_SaveJPG(surface, path.c_str(), std::clamp(quality, 0, 100)) == 0;
  if (!ok) log::error("image", path + ": cannot write the JPEG (" + IMG_GetError() + ")");
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace vt
