// The two save records: the run record `SaveData` and the profile record
// `GlobalSaveData`, with their fresh values and their JSON form.
//
// The JSON field names are the member names, which are also the names the
// save store keeps them under; do not rename them. Reading is strict about
// types (a record with a wrong type is damaged and the store falls back to the
// backup) and lenient about absence (a field missing from an older file takes
// the fresh record's value), though an object with none of the fields at all
// is damage. Depends on engine/core/result.h, game/core/game_types.h and
// nlohmann-json (forward declarations here).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "game/core/game_types.h"

class SaveData {
 public:
  // The attributes by number; the numbers are also the effect ids of the
  // attribute table and the danger codes of the rules.
  enum class PlayerStatusType : int32_t {
    None = 0,
    HP = 1,
    MaxHp = 2,
    Satiety = 3,
    MaxSatiety = 4,
    Stamina = 5,
    Healing = 6,
    Nutrient = 7,
    Resistent = 8,
    Recycling = 9,
    Luck = 10,
    HpPerH = 11,
    BigHand = 12,
    MushromRec = 13,
    Def = 14,
    SatietyLosePerH = 15,
    MaxHpLock = 21,
    MaxSatietyLock = 22,
    MultiMaxHp = 50,
    MultiMaxSatiety = 51,
    MultiStamina = 52,
    MultiHealing = 53,
    MultiNutrient = 54,
    MultiResistent = 55,
    MultiLuck = 56,
    MultiDef = 57,
  };

  class PlayerStatus {
   public:
    PlayerStatus();  // health and satiety from the rules' initial values

    int32_t hp;
    int32_t max_hp;
    int32_t satiety;
    int32_t max_satiety;
    int32_t stamina = 0;
    int32_t healing = 0;
    int32_t nutrient = 0;
    int32_t resistent = 0;
    int32_t recycling = 0;
    int32_t luck = 0;
    int32_t big_hand_percent = 0;
    int32_t murshroom_rec = 1;
    bool double_mushrom_rec = false;
    bool disable_hp_rec = false;
    int32_t def = 0;
    int32_t satiety_lose_per_h = 2;
    int32_t hp_max_lock = -1;
    int32_t satiety_max_lock = -1;
    int32_t multi_max_hp = 1;
    int32_t multi_max_satiety = 1;
    int32_t multi_stamina = 1;
    int32_t multi_healing = 1;
    int32_t multi_nutrient = 1;
    int32_t multi_resistent = 1;
    int32_t multi_luck = 1;
    int32_t multi_def = 1;

    bool operator==(const PlayerStatus&) const = default;
  };

  // One offer slot of the library book shop.
  class LibraryItem {
   public:
    int32_t id = 0;  // -1 once bought
    bool locked = false;
    int32_t price = 0;

    bool operator==(const LibraryItem&) const = default;
  };

  std::map<int32_t, int32_t> bag_data;
  std::vector<LibraryItem> library_data;
  std::vector<int32_t> grocery_sold_out_item;
  int32_t day_idx = 0;
  int32_t day_reward_claimed_idx = 0;
  int32_t time_hour = 6;
  int32_t money = 0;
  PlayerStatus playerStatus;
  bool dead = false;
  int32_t dead_reason = static_cast<int32_t>(DeathReason::None);
  bool hospital_used = false;
  bool revived = false;
  bool inn_used = false;
  int32_t char_id = 1;

  bool operator==(const SaveData&) const = default;
};

class GlobalSaveData {
 public:
  class SettingData {
   public:
    bool music = true;
    bool weather_sfx = true;
    bool sfx = true;
    bool vibrate = true;
    // Added after the first release; a profile written before simply lacks
    // them and reads as these defaults. The text language: "" follows the
    // system, "zh" or "en" is the player's choice.
    std::string lang;
    // Pop-ins, punches and slides become short fades.
    bool reduced_motion = false;

    bool operator==(const SettingData&) const = default;
  };

  bool hospital_unlock = false;
  bool tutorial_complete = false;
  TutorialProgress tutorial_step = TutorialProgress::FocusTrashBin;
  int32_t last_daily_rw_claimed_day = -1;
  int32_t capacity_lv = 1;
  std::map<int32_t, int32_t> equipments;
  int32_t shards = 0;
  std::vector<int32_t> equiping;
  std::vector<int32_t> characters_unlock{1};
  SettingData settingData;

  bool operator==(const GlobalSaveData&) const = default;
};

// JSON form of the records. The writers never fail.
nlohmann::json ToJson(const SaveData& data);
nlohmann::json ToJson(const GlobalSaveData& data);

// Reads a record from its JSON. Fails with a message naming the first field
// that is wrong ("playerStatus.hp: expected a 32-bit integer"), or saying that
// the object holds none of the record's fields; `out` is then left in an
// unspecified but valid state. Missing or null fields keep the values `out`
// already holds, so pass a fresh record. Never throws.
vt::Result<> FromJson(const nlohmann::json& json, SaveData& out);
vt::Result<> FromJson(const nlohmann::json& json, GlobalSaveData& out);
