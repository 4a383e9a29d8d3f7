// CPU time of one frame of a busy trash-bin visit, without drawing: the real
// game started headless from a saved run on the last day (the most mice),
// the bin entered from the map, then 50 s of the 60 s visit with the panel
// on, the hand thrown again as soon as it is back, waves landing every 10 s
// and every mouse walking.
//
// Depends on: the game (GameManager and everything it loads), Google
// Benchmark; the cooked data in VT_DATA_DIR.
//
// Run from the release build: build/release/bench/trash_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "game/flow/game_manager.h"
#include "game/town/map_view.h"
#include "game/trash/trash_bin_view.h"

namespace {

// 50 s of game time at 60 frames a second: the visit (60 s) never ends
// inside the measurement.
constexpr int kFrames = 3000;

void WriteSaves(const std::string& folder) {
  std::ofstream(folder + "/GlobalData.json")
      << R"({"tutorial_complete": true, "tutorial_step": 9, "capacity_lv": 2, "characters_unlock": [1],
             "settingData": {"music": true, "weather_sfx": true, "sfx": true, "vibrate": true}})";
  // Stamina enough for the longest visit; health and satiety for all of it.
  std::ofstream(folder + "/SaveData.json")
      << R"({"money": 10, "day_idx": 6, "time_hour": 8, "char_id": 1,
             "playerStatus": {"stamina": 100, "hp": 500, "max_hp": 500, "satiety": 500, "max_satiety": 500}})";
}

bool StepUntil(FlowState wanted, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    GameManager* game = GameManager::Instance();
    if (game && game->state() == wanted) return true;
    vt::App::Step();
  }
  return false;
}

void BM_TrashFrame(benchmark::State& state) {
  char name[] = "/tmp/vt_trash_bench_XXXXXX";
  if (!mkdtemp(name)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = name;
  WriteSaves(folder);
  vt::log::set_level(vt::log::Level::Warning);
  vt::AppConfig config;
  config.headless = true;
  config.windowWidth = 900;
  config.windowHeight = 1600;
  config.writableFolder = folder;
  config.dataFolder = VT_DATA_DIR;
  config.seed = 1;
  config.locales = {"en_US"};
  if (!vt::App::Init(config)) {
    state.SkipWithError("the headless platform did not open");
    return;
  }
  BuildFirstScene();
  const bool inLobby = StepUntil(FlowState::Lobby, 600);
  if (inLobby) GameManager::Instance()->StartGame();
  TrashBinView* view = nullptr;
  if (inLobby && StepUntil(FlowState::InRun, 1200)) view = TrashBinView::Instance();
  if (!view) {
    state.SkipWithError("the run did not load");
  } else {
    if (MapView* map = MapView::Instance()) map->Hide();
    view->Show();
    const vt::Vec2 tap = vt::ui::CanvasToScreen({450, 900});
    int frame = 0;
    for (auto _ : state) {
      // A tap every half second: a throw whenever the hand is at rest.
      if (frame % 30 == 0) vt::Input::AddPointerEvent(tap, true);
      if (frame % 30 == 2) vt::Input::AddPointerEvent(tap, false);
      vt::App::Step();
      ++frame;
    }
    state.SetLabel("day 6, 60 s visit, hand thrown every 0.5 s, UI on, no drawing");
  }
  vt::App::Shutdown();
  vt::log::set_level(vt::log::Level::Info);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TrashFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
