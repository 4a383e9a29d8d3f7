// PNG and JPEG in and out through SDL2_image, converted to our straight-alpha
// RGBA8 layout. Safe to call from a worker thread: no renderer is involved.
//
// Depends on: image.h, engine/core/log.h, SDL2, SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/image.h"

namespace vt {
namespace {

// No picture of the game comes near this; a bigger one is a damaged or wrong
// file, and decoding it whole could take gigabytes.
constexpr int kMaxImageSide = 8192;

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

}  // namespace

Result<Bitmap> LoadImageFile(const std::string& path) {
  init_image_library();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Fail(path + ": cannot read the picture (" + IMG_GetError() + ")");
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxImageSide || loaded->h > kMaxImageSide) {
    std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
    SDL_FreeSurface(loaded);
    return Fail(path + ": picture size " + size + " is outside 1.." + std::to_string(kMaxImageSide) +
                " pixels a side");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Fail(path + ": cannot convert the picture (" + SDL_GetError() + ")");
  Bitmap out;
  out.width = rgba->w;
  out.height = rgba->h;
  // Sizes in size_t: rows times pitch can pass what an int holds.
  const size_t row_bytes = static_cast<size_t>(rgba->w) * 4;
  const size_t pitch = static_cast<size_t>(rgba->pitch);
  out.rgba.resize(row_bytes * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (size_t y = 0; y < static_cast<size_t>(rgba->h); ++y) {
    std::memcpy(&out.rgba[y * row_bytes], pixels + y * pitch, row_bytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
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
