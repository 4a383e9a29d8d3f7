// libFuzzer target for the save loader: arbitrary bytes as the two stored
// records (and their backups) go through SaveDataManager::Init, which must
// neither crash nor let an exception escape, and must always end with a
// usable profile; whatever it loaded must then write, and read back the same.
//
// The input is split at the first 0xFF byte: the run record before it, the
// profile record after it; the second 0xFF (if any) starts bytes used as both
// backups. Everything runs on files in memory, so an input costs parsing and
// repair only, not the fsyncs of a disk. The corpus in fuzz/corpus/save holds
// records as the game writes them, and fuzz/save.dict their field names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/memory_files.h"
#include "game/survival/save_data_manager.h"

namespace {

constexpr const char* kFolder = "/saves";

vt::MemoryFiles& Files() {
  // Never destroyed: the save manager keeps pointing at it after the last input.
  static vt::MemoryFiles& files = *[] {
    vt::log::set_level(vt::log::Level::Error);
    vt::log::set_sink([](vt::log::Level, std::string_view, std::string_view) {});
    return new vt::MemoryFiles(/*record=*/false);
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  vt::MemoryFiles& files = Files();
  files = vt::MemoryFiles(/*record=*/false);

  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  size_t first = input.find('\xff');
  std::string_view run = input.substr(0, first);
  std::string_view profile = first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
  size_t second = profile.find('\xff');
  std::string_view backup;
  if (second != std::string_view::npos) {
    backup = profile.substr(second + 1);
    profile = profile.substr(0, second);
  }
  const std::string folder = kFolder;
  files.Put(folder + "/SaveData.json", std::string(run));
  if (first != std::string_view::npos) files.Put(folder + "/GlobalData.json", std::string(profile));
  if (second != std::string_view::npos) {
    files.Put(folder + "/SaveData.json.bak", std::string(backup));
    files.Put(folder + "/GlobalData.json.bak", std::string(backup));
  }

  SaveDataManager& saves = SaveDataManager::Instance();
  saves.Init(kFolder, files);  // an exception escaping here ends the fuzzer with a report
  const std::optional<SaveData> loadedRun = saves.data;
  const GlobalSaveData loadedProfile = saves.globalSaveData;
  if (loadedProfile.characters_unlock.empty() || loadedProfile.capacity_lv == 0) std::abort();
  if (loadedRun && loadedRun->char_id == 0) std::abort();
  // Whatever was loaded must be writable, and its JSON must read back into
  // the same record (the text form is the JSON library's own round trip).
  if (!saves.Save() || !saves.SaveGlobalData()) std::abort();
  auto runAgain = SaveDataManager::ParseRunRecord(loadedRun ? ToJson(*loadedRun) : nlohmann::json(nullptr));
  auto profileAgain = SaveDataManager::ParseProfileRecord(ToJson(loadedProfile));
  if (!runAgain || *runAgain != loadedRun || !profileAgain || !(*profileAgain == loadedProfile)) std::abort();
  return 0;
}
