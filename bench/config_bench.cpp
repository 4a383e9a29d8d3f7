// Configuration load: reading and parsing the real Config.data into the
// sixteen tables, against a plain read of the same bytes. The load benchmark
// reports "x_plain_read", how many plain reads one full load costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "game/config/config_manager.h"
#include "game/config/sheet_export.h"

namespace {

// The cooked file, or one exported from the spreadsheets when this build has
// not cooked it.
const std::string& ConfigPath() {
  static const std::string path = [] {
    const std::filesystem::path cooked = std::filesystem::path(VT_DATA_DIR) / "Config" / "Config.data";
    if (std::filesystem::exists(cooked)) return cooked.string();
    const std::string fallback = (std::filesystem::temp_directory_path() / "vt_bench_Config.data").string();
    const vt::Result<SheetExport> exported = ExportSheets(std::string(VT_SOURCE_DIR) + "/data/tables");
    if (!exported || !WriteFileAtomically(fallback, exported->bytes)) std::abort();
    return fallback;
  }();
  return path;
}

// The fastest plain way to get the bytes: one sized read.
std::vector<uint8_t> PlainRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<uint8_t> data(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return data;
}

void BM_PlainRead(benchmark::State& state) {
  const std::string& path = ConfigPath();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> data = PlainRead(path);
    bytes += data.size();
    benchmark::DoNotOptimize(data.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainRead);

// Each iteration is a full LoadConfig; alongside, the same file is read
// plainly and both are timed, so the ratio comes from the same run.
void BM_LoadConfig(benchmark::State& state) {
  vt::log::set_level(vt::log::Level::Warning);
  const std::string& path = ConfigPath();
  using Clock = std::chrono::steady_clock;
  Clock::duration load{}, read{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const vt::Result<> result = ConfigManager::LoadConfig(path);
    const auto t1 = Clock::now();
    std::vector<uint8_t> data = PlainRead(path);
    const auto t2 = Clock::now();
    if (!result) state.SkipWithError(result.error().c_str());
    benchmark::DoNotOptimize(data.data());
    load += t1 - t0;
    read += t2 - t1;
  }
  state.counters["x_plain_read"] = read.count() > 0 ? double(load.count()) / double(read.count()) : 0.0;
  ConfigManager::ResetAll();
}
BENCHMARK(BM_LoadConfig);

// Parsing alone, from bytes already in memory.
void BM_ParseConfigBytes(benchmark::State& state) {
  const std::vector<uint8_t> data = PlainRead(ConfigPath());
  for (auto _ : state) {
    const vt::Result<> result = ConfigManager::LoadConfigBytes(data);
    if (!result) state.SkipWithError(result.error().c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  ConfigManager::ResetAll();
}
BENCHMARK(BM_ParseConfigBytes);

}  // namespace
