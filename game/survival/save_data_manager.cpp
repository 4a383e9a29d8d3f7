// SaveDataManager, persistence half: loading both records with the repair
// rules, the new run, and the writes. The status operations are in
// save_data_status.cpp.
#include "game/survival/save_data_manager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/lobby/lobby_data_manager.h"

namespace {
constexpr std::string_view kSaveChannel = "save";
}  // namespace

SaveDataManager& SaveDataManager::Instance() {
  static SaveDataManager instance;
  return instance;
}

vt::Result<std::optional<SaveData>> SaveDataManager::ParseRunRecord(const nlohmann::json& json) {
  // The run record's absence is stored as null, so that clearing the run is a
  // write like any other and keeps the backup of the run that was there.
  if (json.is_null()) return std::optional<SaveData>();
  SaveData record;
  // A run stored without a character id must read as 0 (not the fresh 1), so
  // that Init drops it like a run with an explicit 0.
  record.char_id = 0;
  if (vt::Result<> read = FromJson(json, record); !read) return read.error_only();
  return std::optional<SaveData>(std::move(record));
}

vt::Result<GlobalSaveData> SaveDataManager::ParseProfileRecord(const nlohmann::json& json) {
  if (!json.is_object()) return vt::Fail("expected the profile record, an object");
  GlobalSaveData record;
  if (vt::Result<> read = FromJson(json, record); !read) return read.error_only();
  return record;
}

void SaveDataManager::RepairGlobalData(GlobalSaveData& global) {
  // A field missing from an older file already holds the fresh value (the
  // reader starts from a fresh record); these rules mend values older
  // versions wrote explicitly.
  if (global.last_daily_rw_claimed_day == 0) global.last_daily_rw_claimed_day = -1;
  if (global.capacity_lv == 0) global.capacity_lv = 1;
  if (global.characters_unlock.empty()) global.characters_unlock = {1};
  std::string& lang = global.settingData.lang;
  if (!lang.empty() && lang != "zh" && lang != "en") {
    vt::log::warning(kSaveChannel, "settingData.lang \"" + lang + "\" is no language the game has; following the system");
    lang.clear();
  }

  // Values no version writes, but a hand-edited or half-damaged file can
  // hold. Each is mended and logged, since it points at a damaged store.
  if (global.capacity_lv < 1 || global.capacity_lv > LobbyDataManager::kMaxCapacityLv) {
    int32_t mended = global.capacity_lv < 1 ? 1 : LobbyDataManager::kMaxCapacityLv;
    // A level below 1 would leave no slot to wear anything in, for good.
    vt::log::warning(kSaveChannel, "GlobalData.capacity_lv " + std::to_string(global.capacity_lv) +
                                   " is impossible; mended to " + std::to_string(mended));
    global.capacity_lv = mended;
  }
  const auto& unlocked = global.characters_unlock;
  if (std::find(unlocked.begin(), unlocked.end(), 1) == unlocked.end()) {
    // Character 1 is always playable: the first run and the tutorial use it.
    vt::log::warning(kSaveChannel, "GlobalData.characters_unlock lacks character 1; it is added back");
    global.characters_unlock.insert(global.characters_unlock.begin(), 1);
  }
}

void SaveDataManager::RepairRunData(SaveData& run) {
  if (run.time_hour < 0 || run.time_hour > 23) {
    // An hour past 23 would never reach the next day's 06:00: the clock
    // would stand still for the rest of the run.
    int32_t mended = run.time_hour < 0 ? 0 : 23;
    vt::log::warning(kSaveChannel, "SaveData.time_hour " + std::to_string(run.time_hour) +
                                   " is outside 0..23; mended to " + std::to_string(mended));
    run.time_hour = mended;
  }
}

void SaveDataManager::Init(const std::string& folder, vt::FileLayer& files) {
  store_ = vt::SaveStore(folder, files);
  // Whether a profile was stored at all, asked before the read moves a
  // damaged file aside.
  const bool profileStored = files.IsFile(store_.PathOf(kProfileKey)) || files.IsFile(store_.BackupPathOf(kProfileKey));

  GlobalSaveData profile;
  auto profileJson = store_.Read(kProfileKey, [&profile](const nlohmann::json& json) -> vt::Result<> {
    vt::Result<GlobalSaveData> parsed = ParseProfileRecord(json);
    if (!parsed) return parsed.error_only();
    profile = std::move(*parsed);
    return vt::Ok();
  });
  globalSaveData = profileJson ? profile : GlobalSaveData{};
  profile_lost_ = profileStored && !profileJson;
  if (profile_lost_) vt::log::error(kSaveChannel, "the profile record has no readable copy; a fresh one stands in");

  std::optional<SaveData> run;
  auto runJson = store_.Read(kRunKey, [&run](const nlohmann::json& json) -> vt::Result<> {
    vt::Result<std::optional<SaveData>> parsed = ParseRunRecord(json);
    if (!parsed) return parsed.error_only();
    run = std::move(*parsed);
    return vt::Ok();
  });
  ++run_generation_;
  data = runJson ? std::move(run) : std::nullopt;

  RepairGlobalData(globalSaveData);
  if (data) RepairRunData(*data);
  if (data && data->char_id == 0) {
    // A run without a character cannot be continued. The stale record stays
    // in the store until the next write of the run record.
    vt::log::warning(kSaveChannel, "the stored run has no character (char_id 0); there is no current run");
    data.reset();
  }
  vt::log::info(kSaveChannel, std::string("loaded from ") + store_.folder() + (data ? ": a run in progress" : ": no run"));
}

void SaveDataManager::CreateNewRoundData(int32_t char_id) {
  ++run_generation_;
  data.emplace();
  data->char_id = char_id;
}

bool SaveDataManager::Write(const char* key, const nlohmann::json& record) {
  vt::Result<> written = store_.Write(key, record);
  if (!written) vt::log::error(kSaveChannel, written.error());
  return written.ok();
}

bool SaveDataManager::Save() { return Write(kRunKey, data ? ToJson(*data) : nlohmann::json(nullptr)); }

bool SaveDataManager::SaveGlobalData() { return Write(kProfileKey, ToJson(globalSaveData)); }

bool SaveDataManager::ClearSaveData() {
  ++run_generation_;
  data.reset();
  // Written twice so that the backup holds the absence too: otherwise a
  // damaged main file would bring back the run that was just cleared (a won
  // run could be replayed for its unlocks and shards).
  return Save() && Save();
}
