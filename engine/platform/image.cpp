// PNG and JPEG in and out through SDL2_image, converted to our straight-alpha
// RGBA8 layout. Safe to call from a worker thread: no renderer is involved.
//
// Depends on: image.h, engine/core/log.h, SDL2, SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/log.h"
#include "engine/platform/image.h"

namespace vt {
namespace {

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

bool LoadImageFile(const std::string& path, Bitmap& out, std::string* error) {
  init_image_library();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = path + ": cannot read the picture (" + IMG_GetError() + ")";
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = path + ": cannot convert the picture (" + SDL_GetError() + ")";
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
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
