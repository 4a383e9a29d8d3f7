// The glyph cache: one FontFace per pixel size, one atlas entry per (size,
// character), packed on shelves into 512 × 512 pages. A glyph is rasterised
// the first time it is asked for and never again.
//
// Beside them sits one unhinted face at a large fixed size that only measures:
// hinting rounds every advance to whole pixels of its own size, so measuring
// at the output size would move line breaks from one screen to the next.
//
// Depends on: text.h, sprite.h, engine/platform/font_face.h,
// engine/platform/platform.h (where the font lives), engine/core/log.h.
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/font_face.h"
#include "engine/platform/platform.h"
#include "engine/render/text.h"

namespace vt {
namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in
constexpr uint32_t kReplacement = '?';
// One pixel per font unit for the bundled face (2048 units to the em), so its
// advances come out exact; any other face is still within 1/2048 em.
constexpr int kMeasurePixels = 2048;

uint64_t glyph_key(int pixelSize, uint32_t codepoint) {
  return (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
}

std::string default_font_path() {
  std::string bundled = Platform::Instance().DataFolder() + GlyphCache::kBundledFont;
  if (PackagedFileExists(bundled)) return bundled;
  // A desktop build run from an odd folder still finds the whole face the
  // bundled one is cut from, if the system has it; said once, as texts then
  // measure from another file.
  if (PackagedFileExists(GlyphCache::kSystemFont)) {
    log::warning("font", bundled + " is missing; drawing with " + GlyphCache::kSystemFont);
    return GlyphCache::kSystemFont;
  }
  return bundled;
}

}  // namespace

struct GlyphCache::Impl {
  std::string font_path;
  std::map<int, std::unique_ptr<FontFace>> faces;
  std::map<int, bool> failed_sizes;
  std::unordered_map<uint64_t, Entry> entries;
  std::unique_ptr<FontFace> measure_face;
  bool measure_failed = false;
  bool reported_failure = false;
  std::unordered_map<uint32_t, Measure> measures;
  std::vector<std::shared_ptr<Texture>> pages;
  uint64_t rasterised = 0;
  int shelf_x = 0;
  int shelf_y = 0;
  int shelf_height = 0;

  FontFace* face(int pixelSize) {
    auto it = faces.find(pixelSize);
    if (it != faces.end()) return it->second.get();
    if (failed_sizes.count(pixelSize)) return nullptr;
    auto opened = Open(pixelSize, FontHinting::Light);
    if (!opened) {
      failed_sizes[pixelSize] = true;
      return nullptr;
    }
    return (faces[pixelSize] = std::move(opened)).get();
  }

  // Opens the font at a size; a font that will not open is logged once, not
  // once for every size asked for.
  std::unique_ptr<FontFace> Open(int pixelSize, FontHinting hinting) {
    if (font_path.empty()) font_path = default_font_path();
    auto opened = FontFace::Open(font_path, pixelSize, 0, hinting);
    if (opened) return std::move(opened).value();
    if (!reported_failure) log::error("font", opened.error() + "; text is not drawn");
    reported_failure = true;
    return nullptr;
  }

  FontFace* measuring() {
    if (measure_face || measure_failed) return measure_face.get();
    measure_face = Open(kMeasurePixels, FontHinting::None);
    measure_failed = !measure_face;
    return measure_face.get();
  }

  Measure MeasureOf(FontFace& f, uint32_t codepoint) {
    Measure m;
    m.provided = f.HasGlyph(codepoint);
    // What is drawn in place of a missing character is what takes the room.
    bool stands_in = !m.provided && codepoint != ' ';
    m.advance = static_cast<float>(f.Advance(stands_in ? kReplacement : codepoint)) / kMeasurePixels;
    return m;
  }

  // Finds room for a w × h bitmap; false when it is bigger than a page.
  bool Place(int w, int h, int& page, int& x, int& y) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    if (pages.empty()) NewPage();
    if (shelf_x + w + kPadding > kPageSize) {
      shelf_y += shelf_height;
      shelf_x = 0;
      shelf_height = 0;
    }
    if (shelf_y + h + kPadding > kPageSize) NewPage();
    page = static_cast<int>(pages.size()) - 1;
    x = shelf_x + kPadding;
    y = shelf_y + kPadding;
    shelf_x += w + kPadding;
    shelf_height = std::max(shelf_height, h + kPadding);
    return true;
  }

  void NewPage() {
    Bitmap blank;
    blank.width = blank.height = kPageSize;
    blank.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    pages.push_back(Texture::FromImage(std::move(blank), true));
    shelf_x = shelf_y = shelf_height = 0;
  }

  Entry Make(FontFace& f, uint32_t codepoint) {
    GlyphBitmap bitmap = f.Rasterise(codepoint);
    rasterised++;
    Entry e;
    e.advance = bitmap.advance;
    e.offsetX = bitmap.offsetX;
    e.offsetY = bitmap.offsetY;
    e.width = bitmap.width;
    e.height = bitmap.height;
    if (bitmap.width == 0 || bitmap.height == 0) return e;
    int page = 0, x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, page, x, y)) return e;
    std::vector<uint8_t> rgba(bitmap.alpha.size() * 4, 255);
    for (size_t i = 0; i < bitmap.alpha.size(); ++i) rgba[i * 4 + 3] = bitmap.alpha[i];
    pages[page]->Write(x, y, bitmap.width, bitmap.height, rgba.data());
    e.page = page;
    e.uv = Rect{static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize,
                static_cast<float>(bitmap.width) / kPageSize, static_cast<float>(bitmap.height) / kPageSize};
    return e;
  }
};

GlyphCache& GlyphCache::Instance() {
  static GlyphCache cache;
  return cache;
}

GlyphCache::GlyphCache() : impl_(std::make_unique<Impl>()) {}
GlyphCache::~GlyphCache() = default;

void GlyphCache::SetFontPath(std::string path) {
  if (path == impl_->font_path) return;
  Clear();
  impl_->font_path = std::move(path);
}

std::string GlyphCache::fontPath() const { return impl_->font_path; }

const GlyphCache::Entry* GlyphCache::Find(int pixelSize, uint32_t codepoint) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = glyph_key(pixelSize, codepoint);
  auto it = impl_->entries.find(key);
  if (it != impl_->entries.end()) return &it->second;
  FontFace* f = impl_->face(pixelSize);
  if (!f) return nullptr;
  if (!f->HasGlyph(codepoint) && codepoint != kReplacement && codepoint != ' ') {
    // Remember the replacement under this character too, so it is looked up once.
    const Entry* replacement = Find(pixelSize, kReplacement);
    if (!replacement) return nullptr;
    return &(impl_->entries[key] = *replacement);
  }
  return &(impl_->entries[key] = impl_->Make(*f, codepoint));
}

GlyphCache::Metrics GlyphCache::FontMetrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  FontFace* f = impl_->face(pixelSize);
  if (!f) return {pixelSize, pixelSize};
  return {f->ascent(), f->lineSkip()};
}

GlyphCache::EmMetrics GlyphCache::FontEmMetrics() {
  FontFace* f = impl_->measuring();
  if (!f) return {};
  return {static_cast<float>(f->ascent()) / kMeasurePixels, static_cast<float>(f->lineSkip()) / kMeasurePixels};
}

GlyphCache::Measure GlyphCache::MeasureChar(uint32_t codepoint) {
  auto it = impl_->measures.find(codepoint);
  if (it != impl_->measures.end()) return it->second;
  FontFace* f = impl_->measuring();
  if (!f) return {};
  return impl_->measures[codepoint] = impl_->MeasureOf(*f, codepoint);
}

uint64_t GlyphCache::rasterisedCount() const { return impl_->rasterised; }

std::shared_ptr<Texture> GlyphCache::page(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= impl_->pages.size()) return nullptr;
  return impl_->pages[index];
}

size_t GlyphCache::pageCount() const { return impl_->pages.size(); }

void GlyphCache::Clear() {
  std::string path = impl_->font_path;
  impl_ = std::make_unique<Impl>();
  impl_->font_path = std::move(path);
}

}  // namespace vt
