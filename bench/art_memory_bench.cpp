// Memory held by loaded art: the map background alone and every cooked
// picture of the game, loaded through the asset loader into the headless
// renderer. Reported as counters, not timed:
//   kept_MB     decoded pixels still held on the CPU beside the textures
//               (nothing should be: art lets its copy go once uploaded)
//   texture_MB  what the textures themselves take on the device
//   rss_MB      the process's resident memory after the load; a rough
//               figure, since where the allocator puts the large decode
//               buffers of the worker threads moves it by tens of MB
//
// Depends on: engine (platform headless backend, assets, render), Google
// Benchmark; the cooked art in VT_DATA_DIR.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"

namespace {

using namespace vt;

constexpr double kMB = 1024.0 * 1024.0;

// Resident memory after handing freed heap back, so the figure follows what
// is alive rather than what the allocator keeps for later.
double ResidentMB() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMB;
}

std::vector<std::string> AllArtKeys() {
  std::vector<std::string> keys;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VT_DATA_DIR) + "/art")) {
    if (entry.path().extension() == ".png") keys.push_back(entry.path().stem().string());
  }
  return keys;
}

// Loads the keys from a cold cache and reports what they hold.
void LoadAndReport(benchmark::State& state, const std::vector<std::string>& keys) {
  PlatformConfig config;
  config.headless = true;
  config.dataFolder = VT_DATA_DIR;
  Platform::Instance().Init(config);
  Assets::SetDataFolder(VT_DATA_DIR);
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (auto _ : state) {
    state.PauseTiming();
    sprites.clear();
    Assets::Clear();
    state.ResumeTiming();
    for (const std::string& key : keys) {
      Assets::LoadSprite(key, [&sprites](std::shared_ptr<Sprite> s) {
        if (s) sprites.push_back(std::move(s));
      });
    }
    Frame::Step();
  }
  double device = 0;
  for (const auto& s : sprites) device += 4.0 * s->texture->width() * s->texture->height();
  state.counters["pictures"] = static_cast<double>(sprites.size());
  state.counters["kept_MB"] = static_cast<double>(Texture::cpuBytesHeld()) / kMB;
  state.counters["texture_MB"] = device / kMB;
  state.counters["rss_MB"] = ResidentMB();
  sprites.clear();
  Assets::Clear();
  World::Reset();
  Platform::Instance().Shutdown();
}

void BM_MapBackgroundMemory(benchmark::State& state) { LoadAndReport(state, {"map_bg"}); }
BENCHMARK(BM_MapBackgroundMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllArtMemory(benchmark::State& state) { LoadAndReport(state, AllArtKeys()); }
BENCHMARK(BM_AllArtMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
