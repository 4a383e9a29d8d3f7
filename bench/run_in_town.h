// Shared by the frame benchmarks of a run: the real game started headless
// from written save files, through the lobby and the run loading, up to the
// town (or a reason it did not get there).
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/flow/game_manager.h"
#include "game/survival/save_data_manager.h"

namespace bench {

// A returning player's profile, so the game starts in the lobby.
inline void WriteProfile(const std::string& folder) {
  std::ofstream(folder + "/GlobalData.json")
      << R"({"tutorial_complete": true, "tutorial_step": 9, "capacity_lv": 2, "characters_unlock": [1],
             "settingData": {"music": true, "weather_sfx": true, "sfx": true, "vibrate": true}})";
}

// CPU time of this thread in microseconds: what the game's own work costs,
// whatever else the machine is doing.
inline double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Per-frame CPU times of a benchmark; Report puts the mean, the 99th
// percentile and the worst frame into the counters and answers whether the
// 99th percentile meets goalMicros.
class FrameTimes {
 public:
  void Begin() { start_ = ThreadCpuMicros(); }
  void End() { frames_.push_back(ThreadCpuMicros() - start_); }
  bool Report(benchmark::State& state, double goalMicros) {
    if (frames_.empty()) return false;
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double f : sorted) sum += f;
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["cpu_mean_us"] = sum / static_cast<double>(sorted.size());
    state.counters["cpu_p99_us"] = p99;
    state.counters["cpu_max_us"] = sorted.back();
    state.counters["goal_p99_us"] = goalMicros;
    return p99 <= goalMicros;
  }

 private:
  double start_ = 0;
  std::vector<double> frames_;
};

// The frame benchmarks' goal: the game's own CPU per frame, 99th percentile.
constexpr double kFrameGoalMicros = 1000;

inline bool StepUntil(FlowState wanted, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    GameManager* game = GameManager::Instance();
    if (game && game->state() == wanted) return true;
    vt::App::Step();
  }
  return false;
}

// A run in a fresh temporary folder; the folder and the game go with it.
class RunInTown {
 public:
  // runRecord: the SaveData.json the run continues from.
  explicit RunInTown(const std::string& runRecord) {
    char name[] = "/tmp/vt_run_bench_XXXXXX";
    if (!mkdtemp(name)) {
      error_ = "no temporary folder";
      return;
    }
    folder_ = name;
    WriteProfile(folder_);
    std::ofstream(folder_ + "/SaveData.json") << runRecord;
    vt::log::set_level(vt::log::Level::Warning);
    vt::AppConfig config;
    config.headless = true;
    config.windowWidth = 900;
    config.windowHeight = 1600;
    config.writableFolder = folder_;
    config.dataFolder = VT_DATA_DIR;
    config.seed = 1;
    config.locales = {"en_US"};
    if (!vt::App::Init(config)) {
      error_ = "the headless platform did not open";
      return;
    }
    started_ = true;
    BuildFirstScene();
    const bool inLobby = StepUntil(FlowState::Lobby, 600);
    if (inLobby) GameManager::Instance()->StartGame();
    if (!inLobby || !StepUntil(FlowState::InRun, 1200)) error_ = "the run did not load";
  }
  ~RunInTown() {
    // The next run starts from nothing, as a fresh process would: the app
    // runner leaves the scene and the managers to their owners.
    vt::World::Reset();
    EventManager::Instance().Init();
    ConfigManager::ResetAll();
    SaveDataManager::Instance().data.reset();
    if (started_) vt::App::Shutdown();
    vt::Assets::Clear();
    vt::log::set_level(vt::log::Level::Info);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  RunInTown(const RunInTown&) = delete;
  RunInTown& operator=(const RunInTown&) = delete;

  // Empty when the town is up.
  const std::string& error() const { return error_; }

 private:
  std::string folder_;
  std::string error_;
  bool started_ = false;
};

}  // namespace bench
