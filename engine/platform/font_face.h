// One font face at one pixel size, through SDL2_ttf: metrics and the
// rasterised coverage of single glyphs. The glyph cache in engine/render/text
// decides when to call Rasterise (once per glyph and size).
//
// Hinting: text is laid out from unhinted metrics (so a line breaks the same
// at every screen size) and drawn with light hinting, which snaps glyphs only
// vertically and so keeps each glyph as wide as the layout measured it.
//
// Depends on: engine/core/result.h (SDL2_ttf in the .cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace vt {

struct GlyphBitmap {
  int width = 0;       // 0 for blank glyphs such as the space
  int height = 0;
  int offsetX = 0;     // from the pen position to the bitmap's left edge
  int offsetY = 0;     // from the line top to the bitmap's top edge
  int advance = 0;     // pen movement in pixels
  std::vector<uint8_t> alpha;  // width * height coverage bytes
};

enum class FontHinting { Light, None };

class FontFace {
 public:
  // Opens face faceIndex of the file at pixelSize, or says why not, naming
  // the file.
  static Result<std::unique_ptr<FontFace>> Open(const std::string& path, int pixelSize, int faceIndex = 0,
                                        FontHinting hinting = FontHinting::Light);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixel_size_; }
  int ascent() const;
  int descent() const;   // negative below the baseline
  int lineSkip() const;  // recommended distance between baselines
  bool HasGlyph(uint32_t codepoint) const;
  // Advance only, without rasterising.
  int Advance(uint32_t codepoint) const;
  GlyphBitmap Rasterise(uint32_t codepoint) const;

 private:
  FontFace() = default;
  void* font_ = nullptr;  // TTF_Font, reading from bytes_
  std::shared_ptr<const std::string> bytes_;
  int pixel_size_ = 0;
};

}  // namespace vt
