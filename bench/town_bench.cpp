// CPU time of one frame of the town in a run, as the player has it: the real
// game started headless from a saved run (the lobby, "continue", the run's
// loading), then frames of the town with the UI on (every panel the run shows)
// and the day's weather running, without drawing. Thunderstorm (day index 4,
// the most particles and the flashes) and snow (day index 6), each while the
// player drags the map back and forth, which moves the view every frame; the
// sunny day 0 (a dozen particles) is the yardstick.
//
// Depends on: the game (GameManager and everything it loads), Google
// Benchmark; the cooked data in VT_DATA_DIR.
//
// Run from the release build: build/release/bench/town_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/scene/world.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "game/flow/game_manager.h"
#include "game/town/weather_filter.h"

namespace {

void WriteSaves(const std::string& folder, int day) {
  std::ofstream(folder + "/GlobalData.json")
      << R"({"tutorial_complete": true, "tutorial_step": 9, "capacity_lv": 2, "characters_unlock": [1],
             "settingData": {"music": true, "weather_sfx": true, "sfx": true, "vibrate": true}})";
  std::ofstream(folder + "/SaveData.json") << R"({"money": 10, "day_idx": )" << day << R"(, "time_hour": 10, "char_id": 1})";
}

bool StepUntil(FlowState wanted, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    GameManager* game = GameManager::Instance();
    if (game && game->state() == wanted) return true;
    vt::App::Step();
  }
  return false;
}

void BM_TownFrame(benchmark::State& state) {
  const int day = static_cast<int>(state.range(0));
  char name[] = "/tmp/vt_town_bench_XXXXXX";
  if (!mkdtemp(name)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = name;
  WriteSaves(folder, day);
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
  if (!inLobby || !StepUntil(FlowState::InRun, 1200)) {
    state.SkipWithError("the run did not load");
  } else {
    vt::App::Step();
    // The finger goes down in the middle and swings left and right.
    const vt::Vec2 middle = vt::ui::CanvasToScreen({450, 800});
    vt::Input::AddPointerEvent(middle, true);
    vt::App::Step();
    float t = 0;
    for (auto _ : state) {
      t += 1.0f / 60;
      vt::Input::AddPointerMove(vt::ui::CanvasToScreen({450 + 250 * std::sin(t), 800 + 120 * std::sin(t * 0.7f)}));
      vt::App::Step();
    }
    vt::Input::AddPointerEvent(middle, false);
    vt::App::Step();
    WeatherFilter* weather = WeatherFilter::Instance();
    state.SetLabel(std::string("day ") + std::to_string(day) + ", " +
                   (weather ? std::string(WeatherKindName(weather->KindAt(day))) : std::string("no weather")) +
                   ", dragging, no drawing");
  }
  // The next run starts from nothing, as a fresh process would: the app
  // runner leaves the scene and the managers to their owners.
  vt::World::Reset();
  EventManager::Instance().Init();
  ConfigManager::ResetAll();
  SaveDataManager::Instance().data.reset();
  vt::App::Shutdown();
  vt::Assets::Clear();
  vt::log::set_level(vt::log::Level::Info);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TownFrame)->Arg(0)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
