// The owner of the two save records and every operation that changes the run
// record: bag, money, status, effects, death.
//
// Index of the implementation:
//   save_data_manager.cpp  loading with the repair rules, new run, writing
//   save_data_status.cpp   attribute accessors, effects, items, money, status
//
// The records are changed in memory; callers write them right after the
// user-visible action with Save / SaveGlobalData. Operations that change what
// the player sees post events on the bus. Loading never throws: a damaged
// record falls back to its backup, then to the fresh value, and the damaged
// file is kept aside by the save store. Depends on engine/store, the event
// bus, the bag item and effect tables and the character unlock check.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/store/save_store.h"
#include "game/core/game_types.h"
#include "game/survival/save_data.h"

class SaveDataManager {
 public:
  static constexpr const char* kRunKey = "SaveData";
  static constexpr const char* kProfileKey = "GlobalData";

  static SaveDataManager& Instance();

  // The current run record, or none when there is no run.
  std::optional<SaveData> data;
  // The profile record; always present.
  GlobalSaveData globalSaveData;

  // Opens the save store on the writable folder, loads both records and
  // repairs them. Called once at start-up; tests call it again on a fresh
  // folder to start over, or on files in memory.
  void Init(const std::string& folder, vt::FileLayer& files = vt::RealFiles());
  // Replaces the run record with a fresh one played by `char_id`. Does not write.
  void CreateNewRoundData(int32_t char_id);
  // Write the run record (or its absence) and the profile record. False when
  // the write failed (logged here); the stored record is then the previous one.
  bool Save();
  bool SaveGlobalData();
  // Drops the run record and writes its absence.
  bool ClearSaveData();

  // The repair rules applied to a profile read from the store, in order:
  // the values older versions wrote (a daily-reward day or capacity level of
  // 0, no unlocked character), then impossible values, each logged (a
  // capacity level outside 1..5, character 1 missing from the unlocked list).
  static void RepairGlobalData(GlobalSaveData& global);
  // The repair rules of a stored run: an hour outside 0..23 is brought to the
  // nearest valid hour (logged).
  static void RepairRunData(SaveData& run);
  // True after Init when a profile record was stored but neither it nor its
  // backup could be read: globalSaveData is then a fresh stand-in, and the
  // player is no newcomer.
  bool profileLost() const { return profile_lost_; }
  // Reads a stored JSON record (as the store gives it) the way Init does, or
  // fails saying what is wrong. A stored run may be none (null).
  static vt::Result<std::optional<SaveData>> ParseRunRecord(const nlohmann::json& json);
  static vt::Result<GlobalSaveData> ParseProfileRecord(const nlohmann::json& json);

  // ---- attributes and effects (save_data_status.cpp)

  // Reader and writer of one PlayerStatus field by effect id; both empty for
  // an id outside the attribute table (or without a run). Writers apply the
  // table's rules. They point into the current run record: use them at once,
  // not after the record may have been replaced.
  struct AttrAccessor {
    std::function<int32_t()> reader;
    std::function<void(int32_t)> writer;
    explicit operator bool() const { return reader && writer; }
  };
  AttrAccessor GetAttrAcssesor(int32_t effect_id);
  int32_t GetAttrVal(int32_t effect_id);

  // Item form: a character item's or library item's effects at face value,
  // then the character unlock check.
  void ApplyEffect(int32_t bag_item_id);
  // One-effect form, by the effect's kind.
  void ApplyEffect(int32_t effect_id, float value);

  // ---- bag, money and status

  void AddItem(int32_t id);
  void AddItems(const std::map<int32_t, int32_t>& items);
  void ConsumeItem(int32_t id);
  void ConsumeAllItem(int32_t id);
  int32_t GetItemCnt(int32_t id) const;

  void DealHealthInfect(int32_t value);
  void DealSatietyLose(int32_t value);
  void Heal(int32_t val);
  void FullyRec();
  void Die(DeathReason deathReason);

  bool TrySpendMoney(int32_t value);
  void AddMoney(int32_t value);

  void TutorialNextStep();

  // The store the records live in (tests look at its files).
  vt::SaveStore& store() { return store_; }

  // Changes whenever the run record is replaced (loaded, created, cleared), so
  // code that ran listeners can tell whether the run it worked on still exists.
  uint64_t runGeneration() const { return run_generation_; }

 private:
  SaveDataManager() = default;
  // Applies one food effect with the nutrient and infection adjustments.
  void ApplyFoodEffect(int32_t effect_id, float value);
  bool Write(const char* key, const nlohmann::json& record);

  vt::SaveStore store_;
  uint64_t run_generation_ = 0;
  bool profile_lost_ = false;
};
