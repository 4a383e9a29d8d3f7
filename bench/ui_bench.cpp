// UI benchmarks: one frame of a busy canvas (200 labels, 50 running tweens)
// with and without software rendering, the layout pass over a 200-entry
// scroll list, and laying out the text of such a list. The world engineer's
// bench/world_bench.cpp adds the 500 world sprites of the busy scene.
//
// Run from the release build: build/release/bench/ui_bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/app.h"
#include "engine/render/text.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_tweens.h"

namespace {

bool OpenHeadless() {
  static bool ok = [] {
    vt::AppConfig config;
    config.headless = true;
    config.dataFolder = VT_DATA_DIR;
    config.seed = 1;
    return vt::App::Init(config);
  }();
  return ok;
}

std::string EntryText(int i) {
  return "第 " + std::to_string(i + 1) + " 项 · <color=#1F9000>Entry " + std::to_string(i + 1) + "</color> 蘑菇可以恢复生命";
}

vt::GameObject& NewCanvas() {
  vt::World::Reset();
  vt::GameObject& root = vt::GameObject::Create("Canvas");
  root.AddComponent<vt::Canvas>();
  root.AddComponent<vt::GraphicRaycaster>();
  return root;
}

// 200 labels on tiles in a grid, 50 of the tiles moving back and forth.
void BuildBusyCanvas() {
  vt::GameObject& root = NewCanvas();
  vt::GameObject& grid = vt::ui::NewElement("grid", &root);
  vt::ui::RectOf(grid).Stretch(10);
  auto& g = grid.AddComponent<vt::GridLayoutGroup>();
  g.cellSize = {210, 70};
  g.cellSpacing = {8, 8};
  g.fixedColumns = 4;
  for (int i = 0; i < 200; ++i) {
    vt::GameObject& tile = vt::ui::NewElement("tile", &grid);
    tile.AddComponent<vt::Image>().setColor(vt::Color::hex(0xefdcba));
    vt::GameObject& text = vt::ui::NewElement("lbl", &tile);
    vt::ui::RectOf(text).Stretch(4);
    auto& l = text.AddComponent<vt::Label>();
    l.setText(EntryText(i));
    l.setFontSize(20);
    l.setWrap(true);
    if (i % 4 == 0) {
      vt::DOAnchorPosX(vt::ui::RectOf(text), 20, 1.0f).SetRelative().SetLoops(-1, vt::LoopType::Yoyo);
    }
  }
  for (int i = 0; i < 2; ++i) vt::App::Step();
}

void BM_BusyCanvasFrame(benchmark::State& state) {
  if (!OpenHeadless()) {
    state.SkipWithError("no headless platform");
    return;
  }
  bool draw = state.range(0) != 0;
  BuildBusyCanvas();
  vt::App::RenderNow();  // glyphs rasterised once, before timing
  for (auto _ : state) {
    vt::App::Step();
    if (draw) vt::App::RenderNow();
  }
  state.SetLabel(draw ? "software rendering" : "no drawing");
}
BENCHMARK(BM_BusyCanvasFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScrollListLayoutPass(benchmark::State& state) {
  if (!OpenHeadless()) {
    state.SkipWithError("no headless platform");
    return;
  }
  vt::GameObject& root = NewCanvas();
  vt::GameObject& content = vt::ui::NewElement("content", &root);
  vt::ui::RectOf(content).Place({0.5f, 1}, {0.5f, 1}, {420, 0}, {0, 0});
  auto& v = content.AddComponent<vt::VerticalLayoutGroup>();
  v.spacing = 6;
  v.controlChildWidth = true;
  content.AddComponent<vt::ContentSizeFitter>();
  for (int i = 0; i < 200; ++i) {
    vt::GameObject& e = vt::ui::NewElement("e", &content, {0.5f, 0.5f}, {380, 64});
    e.AddComponent<vt::Image>();
    vt::GameObject& text = vt::ui::NewElement("lbl", &e);
    vt::ui::RectOf(text).Stretch(8);
    text.AddComponent<vt::Label>().setText(EntryText(i));
  }
  vt::ui::UpdateLayout();
  for (auto _ : state) vt::ui::UpdateLayout();
}
BENCHMARK(BM_ScrollListLayoutPass)->Unit(benchmark::kMicrosecond);

// Laying out the 200 entries' texts from scratch (what a list costs the frame
// it is filled); the glyphs are already in the cache, as after the first show.
void BM_TextLayout200Entries(benchmark::State& state) {
  if (!OpenHeadless()) {
    state.SkipWithError("no headless platform");
    return;
  }
  vt::TextStyle style;
  style.fontSize = 24;
  style.wrapWidth = 360;
  float scale = vt::ui::View().scale;
  for (int i = 0; i < 200; ++i) vt::LayoutText(EntryText(i), style, scale);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(vt::LayoutText(EntryText(i), style, scale));
  }
}
BENCHMARK(BM_TextLayout200Entries)->Unit(benchmark::kMicrosecond);

}  // namespace
