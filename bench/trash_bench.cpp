// CPU time of one frame of a busy trash-bin visit, without drawing: the real
// game started headless from a saved run on the thunderstorm day (index 4)
// and on the last day (index 6, the most mice), the bin entered from the
// map, then 50 s of the 60 s visit with the panel on, the hand thrown again
// as soon as it is back, waves landing every 10 s and every mouse walking.
// Besides the mean, the counters give the 99th percentile of the game's own
// CPU per frame (this thread's CPU time) against its 1 ms goal; the label
// says PASS or MISS.
//
// Depends on: the game (GameManager and everything it loads), Google
// Benchmark; the cooked data in VT_DATA_DIR.
//
// Run from the release build: build/release/bench/trash_bench
#include <benchmark/benchmark.h>

#include <string>

#include "bench/run_in_town.h"
#include "engine/app/app.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "game/town/map_view.h"
#include "game/trash/trash_bin_view.h"

namespace {

// 50 s of game time at 60 frames a second: the visit (60 s) never ends
// inside the measurement.
constexpr int kFrames = 3000;

void BM_TrashFrame(benchmark::State& state) {
  // Stamina enough for the longest visit; health and satiety for all of it.
  const int day = static_cast<int>(state.range(0));
  bench::RunInTown run(R"({"money": 10, "day_idx": )" + std::to_string(day) + R"(, "time_hour": 8, "char_id": 1,
             "playerStatus": {"stamina": 100, "hp": 500, "max_hp": 500, "satiety": 500, "max_satiety": 500}})");
  TrashBinView* view = run.error().empty() ? TrashBinView::Instance() : nullptr;
  if (!view) {
    state.SkipWithError(run.error().empty() ? "the run has no trash bin" : run.error().c_str());
  } else {
    if (MapView* map = MapView::Instance()) map->Hide();
    view->Show();
    const vt::Vec2 tap = vt::ui::CanvasToScreen({450, 900});
    int frame = 0;
    bench::FrameTimes times;
    for (auto _ : state) {
      // A tap every half second: a throw whenever the hand is at rest.
      if (frame % 30 == 0) vt::Input::AddPointerEvent(tap, true);
      if (frame % 30 == 2) vt::Input::AddPointerEvent(tap, false);
      times.Begin();
      vt::App::Step();
      times.End();
      ++frame;
    }
    const bool met = times.Report(state, bench::kFrameGoalMicros);
    state.SetLabel("day " + std::to_string(day) + ", 60 s visit, hand thrown every 0.5 s, UI on, no drawing; p99 " +
                   (met ? "PASS" : "MISS"));
  }
}
BENCHMARK(BM_TrashFrame)->Arg(4)->Arg(6)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
