// SaveDataManager, persistence half: loading both records with the repair
// rules, the new run, and the writes. The status operations are in
// save_data_status.cpp.
#include "game/survival/save_data_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {
constexpr std::string_view kChannel = "save";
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
    vt::log::warning(kChannel, "settingData.lang \"" + lang + "\" is no language the game has; following the system");
    lang.clear();
  }
}

void SaveDataManager::Init(const std::string& folder, vt::FileLayer& files) {
  store_ = vt::SaveStore(folder, files);

  GlobalSaveData profile;
  auto profileJson = store_.Read(kProfileKey, [&profile](const nlohmann::json& json) -> vt::Result<> {
    vt::Result<GlobalSaveData> parsed = ParseProfileRecord(json);
    if (!parsed) return parsed.error_only();
    profile = std::move(*parsed);
    return vt::Ok();
  });
  globalSaveData = profileJson ? profile : GlobalSaveData{};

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
  if (data && data->char_id == 0) {
    // A run without a character cannot be continued. The stale record stays
    // in the store until the next write of the run record.
    vt::log::warning(kChannel, "the stored run has no character (char_id 0); there is no current run");
    data.reset();
  }
  vt::log::info(kChannel, std::string("loaded from ") + store_.folder() + (data ? ": a run in progress" : ": no run"));
}

void SaveDataManager::CreateNewRoundData(int32_t char_id) {
  ++run_generation_;
  data.emplace();
  data->char_id = char_id;
}

bool SaveDataManager::Write(const char* key, const nlohmann::json& record) {
  vt::Result<> written = store_.Write(key, record);
  if (!written) vt::log::error(kChannel, written.error());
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
