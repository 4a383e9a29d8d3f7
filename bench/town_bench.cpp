// CPU time of one frame of the town in a run, as the player has it: the real
// game started headless from a saved run (the lobby, "continue", the run's
// loading), then frames of the town with the UI on (every panel the run shows)
// and the day's weather running, without drawing. Thunderstorm (day index 4,
// the most particles and the flashes) and snow (day index 6), each while the
// player drags the map back and forth, which moves the view every frame; the
// sunny day 0 (a dozen particles) is the yardstick. The counters give the
// 99th percentile of the game's own CPU per frame against its 1 ms goal.
//
// Depends on: the game (GameManager and everything it loads), Google
// Benchmark; the cooked data in VT_DATA_DIR.
//
// Run from the release build: build/release/bench/town_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/run_in_town.h"
#include "engine/app/app.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "game/town/weather_filter.h"

namespace {

void BM_TownFrame(benchmark::State& state) {
  const int day = static_cast<int>(state.range(0));
  bench::RunInTown run(std::string(R"({"money": 10, "day_idx": )") + std::to_string(day) +
                       R"(, "time_hour": 10, "char_id": 1})");
  if (!run.error().empty()) {
    state.SkipWithError(run.error().c_str());
  } else {
    vt::App::Step();
    // The finger goes down in the middle and swings left and right.
    const vt::Vec2 middle = vt::ui::CanvasToScreen({450, 800});
    vt::Input::AddPointerEvent(middle, true);
    vt::App::Step();
    float t = 0;
    bench::FrameTimes times;
    for (auto _ : state) {
      t += 1.0f / 60;
      vt::Input::AddPointerMove(vt::ui::CanvasToScreen({450 + 250 * std::sin(t), 800 + 120 * std::sin(t * 0.7f)}));
      times.Begin();
      vt::App::Step();
      times.End();
    }
    const bool met = times.Report(state, bench::kFrameGoalMicros);
    vt::Input::AddPointerEvent(middle, false);
    vt::App::Step();
    WeatherFilter* weather = WeatherFilter::Instance();
    state.SetLabel(std::string("day ") + std::to_string(day) + ", " +
                   (weather ? std::string(WeatherKindName(weather->KindAt(day))) : std::string("no weather")) +
                   ", dragging, no drawing; p99 " + (met ? "PASS" : "MISS"));
  }
}
BENCHMARK(BM_TownFrame)->Arg(0)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
