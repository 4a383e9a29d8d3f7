// Text layout of a 200-entry list, as a scroll list of item rows lays it out:
// mixed Chinese and English, colour tags, wrapped to the row width, at the
// default window's pixel scale (540 px for 900 canvas units).
//
//   TextLayout200Entries/warm    the glyphs are cached (every frame after the first)
//   TextLayout200Entries/cold    the cache is emptied first, so every glyph is rasterised
//   TextPlace200Entries/resize   lines kept, glyphs placed again at another scale
//                                (what a label does when the window is resized)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/text.h"

namespace {

std::vector<std::string> Entries() {
  static const char* names[] = {"过期面包", "Mouldy bread", "矿泉水瓶", "Broken bottle", "旧报纸", "Old newspaper",
                                "蘑菇", "A mushroom that smells faintly of rain"};
  std::vector<std::string> out;
  for (int i = 0; i < 200; ++i) {
    out.push_back(std::string(names[i % 8]) + " ×" + std::to_string(i % 9 + 1) + "  饱食度 <color=#1F9000>+" +
                  std::to_string(i % 30) + "</color>  生命 <color=#F41C1C>-" + std::to_string(i % 7) +
                  "</color>  回收价格 " + std::to_string(10 + i) + " 金币，每天只能卖一次。");
  }
  return out;
}

vt::TextStyle RowStyle() {
  vt::TextStyle style;
  style.fontSize = 30;
  style.wrapWidth = 698;
  return style;
}

// False (and the benchmark skipped) when the font is not cooked yet: without
// it every layout is empty and the numbers would mean nothing.
bool SetFont(benchmark::State& state) {
  vt::GlyphCache& cache = vt::GlyphCache::Instance();
  cache.SetFontPath(std::string(VT_DATA_DIR) + "/" + vt::GlyphCache::kBundledFont);
  if (cache.MeasureChar(U'A').provided) return true;
  state.SkipWithError("the bundled font is missing; build the data first");
  return false;
}

void TextLayout200Entries_warm(benchmark::State& state) {
  if (!SetFont(state)) return;
  const std::vector<std::string> entries = Entries();
  const vt::TextStyle style = RowStyle();
  for (const std::string& e : entries) vt::LayoutText(e, style, 0.6f);
  for (auto _ : state) {
    for (const std::string& e : entries) benchmark::DoNotOptimize(vt::LayoutText(e, style, 0.6f));
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(TextLayout200Entries_warm)->Unit(benchmark::kMillisecond);

void TextLayout200Entries_cold(benchmark::State& state) {
  if (!SetFont(state)) return;
  const std::vector<std::string> entries = Entries();
  const vt::TextStyle style = RowStyle();
  for (auto _ : state) {
    vt::GlyphCache::Instance().Clear();
    for (const std::string& e : entries) benchmark::DoNotOptimize(vt::LayoutText(e, style, 0.6f));
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(TextLayout200Entries_cold)->Unit(benchmark::kMillisecond);

void TextPlace200Entries_resize(benchmark::State& state) {
  if (!SetFont(state)) return;
  std::vector<vt::TextLayout> layouts;
  for (const std::string& e : Entries()) layouts.push_back(vt::LayoutText(e, RowStyle()));
  // Both scales rasterised beforehand: this measures placing, not rasterising.
  for (vt::TextLayout& l : layouts) {
    vt::PlaceGlyphs(l, 0.6f);
    vt::PlaceGlyphs(l, 1.2f);
  }
  bool big = false;
  for (auto _ : state) {
    big = !big;
    for (vt::TextLayout& l : layouts) vt::PlaceGlyphs(l, big ? 1.2f : 0.6f);
    benchmark::DoNotOptimize(layouts.data());
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(TextPlace200Entries_resize)->Unit(benchmark::kMillisecond);

}  // namespace
