// Font faces through SDL2_ttf. Each glyph is rendered alone (blended, white)
// and cropped to the pixels it covers, so the atlas stores no empty margins.
//
// SDL2_ttf places a single glyph's surface with its top at the line top and
// its left edge at min(0, the glyph's left bearing) from the pen; the offsets
// below undo exactly that.
//
// Every face of one file shares one copy of its bytes in memory: FreeType
// then loads each glyph without seeking and reading in the file, and opening
// another pixel size (or the measuring face) does not read the file again.
//
// Depends on: font_face.h, files.h (the whole-file reader), SDL2, SDL2_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/platform/files.h"
#include "engine/platform/font_face.h"

namespace vt {
namespace {

// Empty when SDL_ttf started; otherwise why it did not.
const std::string& ttf_start_error() {
  static std::once_flag once;
  static std::string error;
  std::call_once(once, [] {
    if (TTF_Init() != 0) error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
  });
  return error;
}

TTF_Font* font(void* p) { return static_cast<TTF_Font*>(p); }

// The bytes of the font file at path, read once while any face of it is open.
Result<std::shared_ptr<const std::string>> font_bytes(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const std::string>> files;
  std::lock_guard lock(mutex);
  if (auto held = files[path].lock()) return held;
  Result<std::string> read = ReadWholeFile(path);
  if (!read) return read.error_only();
  auto bytes = std::make_shared<std::string>(std::move(read).value());
  files[path] = bytes;
  return std::shared_ptr<const std::string>(std::move(bytes));
}

}  // namespace

Result<std::unique_ptr<FontFace>> FontFace::Open(const std::string& path, int pixelSize, int faceIndex,
                                                 FontHinting hinting) {
  if (!ttf_start_error().empty()) return Fail(path + ": " + ttf_start_error());
  pixelSize = std::max(1, pixelSize);
  auto bytes = font_bytes(path);
  if (!bytes) return bytes.error_only();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.value()->data(), static_cast<int>(bytes.value()->size()));
  TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex) : nullptr;
  if (!f) return Fail(path + ": cannot open face " + std::to_string(faceIndex) + " (" + TTF_GetError() + ")");
  TTF_SetFontHinting(f, hinting == FontHinting::None ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
  std::unique_ptr<FontFace> face(new FontFace());
  face->font_ = f;
  face->bytes_ = std::move(bytes).value();
  face->pixel_size_ = pixelSize;
  return face;
}

FontFace::~FontFace() {
  if (font_) TTF_CloseFont(font(font_));
}

int FontFace::ascent() const { return TTF_FontAscent(font(font_)); }
int FontFace::descent() const { return TTF_FontDescent(font(font_)); }
int FontFace::lineSkip() const { return TTF_FontLineSkip(font(font_)); }
bool FontFace::HasGlyph(uint32_t codepoint) const { return TTF_GlyphIsProvided32(font(font_), codepoint) != 0; }

int FontFace::Advance(uint32_t codepoint) const {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font(font_), codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
  return advance;
}

GlyphBitmap FontFace::Rasterise(uint32_t codepoint) const {
  GlyphBitmap out;
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  if (TTF_GlyphMetrics32(font(font_), codepoint, &minx, &maxx, &miny, &maxy, &out.advance) != 0) return out;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font(font_), codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!s) return out;
  SDL_LockSurface(s);
  auto alpha_at = [s](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (alpha_at(x, y) == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 >= 0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.offsetX = std::min(0, minx) + x0;
    out.offsetY = y0;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = alpha_at(x0 + x, y0 + y);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace vt
