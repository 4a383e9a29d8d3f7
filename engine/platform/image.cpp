// PNG and JPEG in and out through SDL2_image, converted to our straight-alpha
// RGBA8 layout (and read smaller on request). Safe to call from a worker thread: no renderer is involved.
//
// Depends on: image.h, engine/core/log.h, SDL2, SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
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

// Adds one source row into the output row's sums: for each output pixel, the
// premultiplied colour and the alpha of the source pixels its run covers.
// Runs differ in length by one pixel at most, so every run is read as `Taps`
// pixels with the ones past its end weighed zero: no branch the processor
// could guess wrong, and a loop the compiler unrolls. `premultiplied(row, x)`
// gives a pixel's four sums.
template <int Taps, class Premultiplied>
void add_row(const uint8_t* row, const std::vector<int>& xs, uint32_t* sums, Premultiplied premultiplied) {
  const int out_width = static_cast<int>(xs.size()) - 1;
  for (int ox = 0; ox < out_width; ++ox, sums += 4) {
    const int x0 = xs[ox], x1 = xs[ox + 1];
    // Summed in locals: stores through `sums` could change `row` as far as
    // the compiler knows (bytes alias anything), so it would write every step.
    uint32_t r = 0, g = 0, b = 0, a = 0;
    for (int t = 0; t < Taps; ++t) {
      const int x = x0 + t;
      const uint32_t inside = x < x1;
      const std::array<uint32_t, 4> c = premultiplied(row, inside ? x : x0);
      r += c[0] * inside;
      g += c[1] * inside;
      b += c[2] * inside;
      a += c[3] * inside;
    }
    sums[0] += r;
    sums[1] += g;
    sums[2] += b;
    sums[3] += a;
  }
}

// The same with the longest run known only now: one to four pixels, since
// art is never read at less than a quarter (longer runs are cut short, which
// only a picture read at less than that would have).
template <class Premultiplied>
void add_row(const uint8_t* row, const std::vector<int>& xs, int taps, uint32_t* sums, Premultiplied premultiplied) {
  switch (taps) {
    case 1: return add_row<1>(row, xs, sums, premultiplied);
    case 2: return add_row<2>(row, xs, sums, premultiplied);
    case 3: return add_row<3>(row, xs, sums, premultiplied);
    default: return add_row<4>(row, xs, sums, premultiplied);
  }
}

std::array<uint32_t, 4> premultiply(const uint8_t* p) {
  const uint32_t a = p[3];
  return {p[0] * a, p[1] * a, p[2] * a, a};
}

// 1/n for every sum of alphas a run of at most 4 x 4 pixels can make: the
// averages below multiply instead of dividing (a division a channel made
// finishing a row cost more than summing it).
const std::array<float, 16 * 255 + 1>& reciprocals() {
  static const auto table = [] {
    std::array<float, 16 * 255 + 1> t{};
    for (size_t n = 1; n < t.size(); ++n) t[n] = 1.0f / static_cast<float>(n);
    return t;
  }();
  return table;
}

// The averages from the sums of `rows` source rows. Colours are weighted by
// alpha, so a half-transparent edge keeps its colour instead of taking in the
// black of the clear pixels beside it.
void finish_row(const uint32_t* sums, const std::vector<int>& xs, int rows, uint8_t* out) {
  const std::array<float, 16 * 255 + 1>& per = reciprocals();
  const int out_width = static_cast<int>(xs.size()) - 1;
  for (int ox = 0; ox < out_width; ++ox, sums += 4, out += 4) {
    const uint32_t alpha = sums[3];
    const float colour = per[alpha];  // 0 for a clear pixel: its colour is black
    out[0] = static_cast<uint8_t>(static_cast<float>(sums[0]) * colour + 0.5f);
    out[1] = static_cast<uint8_t>(static_cast<float>(sums[1]) * colour + 0.5f);
    out[2] = static_cast<uint8_t>(static_cast<float>(sums[2]) * colour + 0.5f);
    out[3] = static_cast<uint8_t>(static_cast<float>(alpha) * per[static_cast<size_t>((xs[ox + 1] - xs[ox]) * rows)] + 0.5f);
  }
}

struct Runs {
  std::vector<int> xs, ys;
  int taps = 1;  // the longest run across
};

Runs runs_for(const SDL_Surface* source, ImageSize size) {
  return {run_starts(source->w, size.width), run_starts(source->h, size.height),
          (source->w + size.width - 1) / size.width};
}

// Averages the source's own rows, read through `premultiplied`.
template <class Premultiplied>
void scale_rows(SDL_Surface* source, const Runs& runs, Bitmap& out, Premultiplied premultiplied) {
  std::vector<uint32_t> sums(static_cast<size_t>(out.width) * 4);
  SDL_LockSurface(source);
  const auto* pixels = static_cast<const uint8_t*>(source->pixels);
  for (int oy = 0; oy < out.height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int y = runs.ys[oy]; y < runs.ys[oy + 1]; ++y)
      add_row(pixels + static_cast<size_t>(y) * source->pitch, runs.xs, runs.taps, sums.data(), premultiplied);
    finish_row(sums.data(), runs.xs, runs.ys[oy + 1] - runs.ys[oy], out.pixel(0, oy));
  }
  SDL_UnlockSurface(source);
}

// Palette pictures (opaque cooked art: the map, the backgrounds) are averaged
// straight from their indices through a table of premultiplied palette
// colours; RGBA ones (what the loader makes of palettes with partial
// transparency) straight from their bytes. Neither needs a converted copy.
void scale_indexed(SDL_Surface* source, const Runs& runs, Bitmap& out) {
  std::array<std::array<uint32_t, 4>, 256> table{};
  const SDL_Palette* palette = source->format->palette;
  for (int i = 0; i < palette->ncolors && i < 256; ++i) {
    const SDL_Color& c = palette->colors[i];
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    table[static_cast<size_t>(i)] = premultiply(rgba);
  }
  scale_rows(source, runs, out, [&table](const uint8_t* row, int x) { return table[row[x]]; });
}

void scale_rgba(SDL_Surface* source, const Runs& runs, Bitmap& out) {
  scale_rows(source, runs, out,
             [](const uint8_t* row, int x) { return premultiply(row + static_cast<size_t>(x) * 4); });
}

// Any other picture (none of the cooked art): each output row's band of
// source rows is converted to RGBA in a scratch buffer first.
Result<> scale_converted(SDL_Surface* source, const Runs& runs, Bitmap& out) {
  auto direct = [](const uint8_t* row, int x) { return premultiply(row + static_cast<size_t>(x) * 4); };
  std::vector<uint32_t> sums(static_cast<size_t>(out.width) * 4);
  Bitmap band;
  band.width = source->w;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  for (int oy = 0; oy < out.height; ++oy) {
    const int rows = runs.ys[oy + 1] - runs.ys[oy];
    if (band.height < rows) {
      band.height = rows;
      band.rgba.resize(static_cast<size_t>(band.width) * rows * 4);
    }
    SDL_Surface* target = borrow_surface(band);
    if (!target) return Fail(SDL_GetError());
    SDL_Rect from{0, runs.ys[oy], source->w, rows};
    bool ok = SDL_BlitSurface(source, &from, target, nullptr) == 0;
    SDL_FreeSurface(target);
    if (!ok) return Fail(SDL_GetError());
    std::fill(sums.begin(), sums.end(), 0u);
    for (int y = 0; y < rows; ++y) add_row(band.pixel(0, y), runs.xs, runs.taps, sums.data(), direct);
    finish_row(sums.data(), runs.xs, rows, out.pixel(0, oy));
  }
  return Ok();
}

// Reads `source` into a smaller bitmap, a few source rows at a time, so the
// picture is never held whole as RGBA.
Result<> scale_into(SDL_Surface* source, ImageSize size, Bitmap& out) {
  out.width = size.width;
  out.height = size.height;
  out.rgba.assign(static_cast<size_t>(size.width) * size.height * 4, 0);
  const Runs runs = runs_for(source, size);
  const SDL_PixelFormat* format = source->format;
  if (format->BytesPerPixel == 1 && format->palette && !SDL_HasColorKey(source)) {
    scale_indexed(source, runs, out);
    return Ok();
  }
  if (format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(source)) {
    scale_rgba(source, runs, out);
    return Ok();
  }
  return scale_converted(source, runs, out);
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
  scale = std::max(scale, 0.25f);
  // At least a quarter of each side, rounded up: no output pixel then covers
  // more than four source pixels a side, which the averaging relies on.
  auto side = [scale](int n) {
    const int quarter = (n + 3) / 4;
    return std::clamp(static_cast<int>(std::lround(n * scale)), std::max(quarter, 1), std::max(n, 1));
  };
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
