// The rules object: every tuning value and formula of the survival game.
//
// It turns the current run record and the day's weather into the numbers the
// rest of the game acts on (visit length, hourly costs, sleep, food, danger,
// damages, revive money, shop prices). It holds no state: every result is
// computed afresh from SaveDataManager's run record, so it is only asked while
// a run exists (without one, results are those of a fresh run record).
//
// All arithmetic is 32-bit as the game has always done it: integers are
// int32, factors are float (never double), float to int is floor, integer
// division truncates. Products that could leave the int32 range on a
// hand-edited save are clamped instead of overflowing. Depends on the save
// records, the week, bag item and special description tables, and the text
// lookup.
#pragma once

#include <cstdint>
#include <string>

class SaveData;

class GameDataManager {
 public:
  static GameDataManager& Instance();

  // Tuning values, fixed for the life of the process.
  static constexpr int32_t trashing_base_duration = 20;
  static constexpr float recycling_factor = 0.03f;
  static constexpr float lucky_factor = 0.2f;
  static constexpr float recycling_factor_for_preserve_item = 0.2f;
  static constexpr float refresh_price_factor = 0.05f;
  static constexpr float price_factor = 8.0f;
  static constexpr float stat_warning_rate = 1.0f / 3.0f;  // 0.33333334f
  static constexpr float big_hand_scale = 2.0f;
  static constexpr int32_t big_hand_capacity = 5;
  static constexpr float big_hand_pick_dis = 1.0f;
  static constexpr int32_t max_trashing_duration = 60;

  int32_t GetInitialHP() const { return 25; }
  int32_t GetInitialSatiety() const { return 25; }
  int32_t GetTrashingHourCost() const { return 6; }

  // Derived factors, read from the player's status on every use.
  int32_t GetStaminaFactor() const;
  float GetHealingFactor() const;
  int32_t GetBaseSleepHeal() const;
  float GetNutrientStepFactor() const;  // multi_nutrient x 0.2
  int32_t GetResistanceFactor() const;
  int32_t GetSatietyLoseFactor() const;

  int32_t GetTrashingDuration() const;
  int32_t GetSatietyLoseByTimePass(int32_t hour) const;
  int32_t GetHealthInfectByTimePass(int32_t hour) const;
  int32_t GetSleepHeal(int32_t sleep_hour) const;
  float GetSleepHealFactor() const;  // health per hour of sleep
  float GetNutrientFactor() const;   // multiplier of a food's satiety
  int32_t GetFoodHpInfect(int32_t base_infect) const;
  float GetRecyclingFactor() const;
  int32_t GetAdjustedDef() const;
  int32_t GetGameProgress() const;
  int32_t GetGenPercentAdd() const;
  int32_t GetRefreshPrice() const;

  // Prices built on the factors above, kept here so the shops share one formula.
  int32_t GetRecyclingPrice(int32_t price) const;       // one recyclable sold
  int32_t GetPreserveItemSellPrice(int32_t price) const;  // a library good sold from the summary
  int32_t GetLibraryItemPrice(int32_t price) const;     // an offer filled now

  // 1 (health would run out), 3 (satiety would) or -1 (no danger).
  int32_t DangerDetect(int32_t hour_pass, bool is_sleep) const;
  bool IsConsumeDanger(int32_t id) const;

  int32_t PickBreakBottleDamage() const;
  int32_t GetEnemyDamage() const;
  int32_t GetReviveMoneyReward() const;

  // Health and satiety regained per mushroom. A visit holds its own copies of
  // health and satiety; pass them here. The forms without arguments compare
  // the run record's values.
  int32_t MushromHpRec(int32_t cur_hp, int32_t cur_satiety) const;
  int32_t MushromSatietyRec(int32_t cur_hp, int32_t cur_satiety) const;
  int32_t MushromHpRec() const;
  int32_t MushromSatietyRec() const;

  float GetBigHandScale() const { return big_hand_scale; }
  int32_t GetBigHandCapacity() const { return big_hand_capacity; }
  float GetBigHandPickDis() const { return big_hand_pick_dis; }

  // The coloured special-effect line of an item's description; empty for an
  // item without one.
  std::string GetSpecialAttrString(int32_t bag_item_id) const;

  // True when health or satiety is below a third of its ceiling.
  static bool IsLow(int32_t value, int32_t ceiling);

 private:
  GameDataManager() = default;
  // The run record's status, or a fresh one when there is no run.
  const SaveData& Run() const;
  int32_t MushromRec(int32_t cur_hp, int32_t cur_satiety, bool health) const;
};

// 32-bit helpers shared by the survival code.
namespace Rules32 {
// Floor of a float as int32, clamped to the int32 range (NaN gives 0), so no
// data value can make the conversion undefined.
int32_t FloorToInt(float value);
// Narrows a wide intermediate to int32, clamping at the ends.
int32_t Clamp32(int64_t value);
}  // namespace Rules32
