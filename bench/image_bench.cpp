// Reading pictures: the same cooked file whole and at the detail a 540-pixel
// window uses (0.625), so what the smaller read costs in time is seen beside
// what it saves in memory (art_memory_bench). Art decodes on worker threads,
// but the loading screen waits for its own pictures, so this is start-up time.
//
// Depends on: engine/platform/image.h, Google Benchmark; the cooked art in
// VT_DATA_DIR.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/image.h"

namespace {

void ReadPicture(benchmark::State& state, const char* name, float scale) {
  const std::string path = std::string(VT_DATA_DIR) + "/art/" + name + ".png";
  for (auto _ : state) {
    vt::Result<vt::Bitmap> image = vt::LoadImageFile(path, scale);
    if (!image) {
      state.SkipWithError(image.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(image->rgba.data());
  }
}

BENCHMARK_CAPTURE(ReadPicture, loading_bg_whole, "loading_bg", 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, loading_bg_0_625, "loading_bg", 0.625f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, map_bg_whole, "map_bg", 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, map_bg_0_625, "map_bg", 0.625f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, item_whole, "item_thermos", 1.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadPicture, item_0_625, "item_thermos", 0.625f)->Unit(benchmark::kMicrosecond);

}  // namespace
