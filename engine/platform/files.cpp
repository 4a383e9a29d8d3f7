// Packaged-data reads through SDL_RWops (see files.h for why).
//
// Depends on: files.h, SDL2.
#include "engine/platform/files.h"

#include <SDL.h>

namespace vt {

bool PackagedFileExists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    SDL_ClearError();
    return false;
  }
  SDL_RWclose(rw);
  return true;
}

bool ReadPackagedFile(const std::string& path, std::string& out, std::string* error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    if (error) *error = path + ": cannot open (" + SDL_GetError() + ")";
    return false;
  }
  Sint64 size = SDL_RWsize(rw);
  out.clear();
  if (size > 0) out.reserve(static_cast<size_t>(size));
  char buffer[16384];
  size_t got = 0;
  while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) out.append(buffer, got);
  bool ok = size < 0 || static_cast<Sint64>(out.size()) == size;
  SDL_RWclose(rw);
  if (!ok && error) *error = path + ": read " + std::to_string(out.size()) + " of " + std::to_string(size) + " bytes";
  return ok;
}

}  // namespace vt
