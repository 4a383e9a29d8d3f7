// libFuzzer target for the save loader: arbitrary bytes as the two stored
// records (and their backups) go through SaveDataManager::Init, which must
// neither crash nor let an exception escape, and must always end with a
// usable profile. The input is split at the first 0xFF byte: the run record
// before it, the profile record after it; the second 0xFF (if any) starts
// bytes used as both backups.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/survival/save_data_manager.h"

namespace {

const std::string& Folder() {
  // In memory when the system has a memory folder: every input is written,
  // fsynced and read back, and a disk would make that the whole cost.
  // Never destroyed, so the clean-up at exit can still name it.
  static const std::string& folder = *new std::string([] {
    const bool shm = std::filesystem::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0;
    std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/vt_save_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    vt::log::set_level(vt::log::Level::Error);
    vt::log::set_sink([](vt::log::Level, std::string_view, std::string_view) {});
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return pattern;
  }());
  return folder;
}

void Put(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string& folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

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
  Put(folder + "/SaveData.json", run);
  if (first != std::string_view::npos) Put(folder + "/GlobalData.json", profile);
  if (second != std::string_view::npos) {
    Put(folder + "/SaveData.json.bak", backup);
    Put(folder + "/GlobalData.json.bak", backup);
  }

  SaveDataManager& saves = SaveDataManager::Instance();
  saves.Init(folder);  // an exception escaping here ends the fuzzer with a report
  // Whatever was read must be writable and read back the same.
  const std::optional<SaveData> loadedRun = saves.data;
  const GlobalSaveData loadedProfile = saves.globalSaveData;
  if (loadedProfile.characters_unlock.empty() || loadedProfile.capacity_lv == 0) std::abort();
  if (loadedRun && loadedRun->char_id == 0) std::abort();
  saves.Save();
  saves.SaveGlobalData();
  saves.Init(folder);
  if (saves.data != loadedRun || !(saves.globalSaveData == loadedProfile)) std::abort();
  return 0;
}
