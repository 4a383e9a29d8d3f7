// The rules object's formulas. Every float step is written as its own float
// expression so that no step is silently widened to double: the results
// (recycling prices above all) must match 32-bit arithmetic exactly.
#include "game/survival/game_data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/const.h"
#include "game/core/i18n_data_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/save_data_manager.h"

namespace Rules32 {

// Computes the survival numbers from the run record and the week and item tables, without changing
// either. Small factor getters feed the larger formulas, and the progress count drives luck,
// library prices, damages and revive money. Integer formulas widen to 64 bits and come back
// through Clamp32, while float formulas end in FloorToInt. Each call reads the run again through
// Run(), so results follow the record as it changes.
int32_t FloorToInt(float value) {
  if (std::isnan(value)) return 0;
  // Floor, not truncation, so negatives move away from zero: -2.5 becomes -3.
  float floored = std::floor(value);
  // 2^31 is exactly representable as a float; anything at or past it does not fit.
  if (floored >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  // Strictly less, because -2^31 itself fits in an int32.
  if (floored < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(floored);
}

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace Rules32

using Rules32::Clamp32;
using Rules32::FloorToInt;

namespace {
// Widening one operand is enough to make the whole product 64-bit, and the product of two int32
// values always fits there.
int64_t Wide(int32_t v) { return static_cast<int64_t>(v); }
float F(int32_t v) { return static_cast<float>(v); }
}  // namespace

GameDataManager& GameDataManager::Instance() {
  static GameDataManager instance;
  return instance;
}

const SaveData& GameDataManager::Run() const {
  const auto& run = SaveDataManager::Instance().data;
  if (run) return *run;
  // Static because a reference to it is returned and must outlive the call.
  static const SaveData fresh;
  return fresh;
}

bool GameDataManager::IsLow(int32_t value, int32_t ceiling) {
  // A ceiling of 0 or less only comes from a hand-edited save; count it as low
  // rather than divide by zero.
  if (ceiling <= 0) return true;
  // With a ceiling of 25, 8 is low (0.32) and 9 is not (0.36).
  return F(value) / F(ceiling) < stat_warning_rate;
}

// ---------------------------------------------------------------- factors

int32_t GameDataManager::GetStaminaFactor() const { return Run().playerStatus.multi_stamina; }

float GameDataManager::GetHealingFactor() const {
  const auto& s = Run().playerStatus;
  // Zero here and in GetBaseSleepHeal together make sleep heal nothing while recovery is disabled.
  return s.disable_hp_rec ? 0.0f : F(s.multi_healing);
}

int32_t GameDataManager::GetBaseSleepHeal() const { return Run().playerStatus.disable_hp_rec ? 0 : 2; }

float GameDataManager::GetNutrientStepFactor() const { return F(Run().playerStatus.multi_nutrient) * 0.2f; }

int32_t GameDataManager::GetResistanceFactor() const { return Run().playerStatus.multi_resistent; }

int32_t GameDataManager::GetSatietyLoseFactor() const { return Run().playerStatus.satiety_lose_per_h; }

// ---------------------------------------------------------------- formulas

int32_t GameDataManager::GetTrashingDuration() const {
  const auto& s = Run().playerStatus;
  int64_t seconds = Wide(s.stamina) * GetStaminaFactor() + 20;
  // Stamina 10 with multiplier 1 gives 30 seconds; stamina 50 would give 70 and is cut to 60. Only
  // the top is limited here, so negative stamina goes below 20.
  return Clamp32(std::min<int64_t>(max_trashing_duration, seconds));
}

int32_t GameDataManager::GetSatietyLoseByTimePass(int32_t hour) const {
  return Clamp32(Wide(hour) * GetSatietyLoseFactor());
}

int32_t GameDataManager::GetHealthInfectByTimePass(int32_t hour) const {
  const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(Run().day_idx);
  if (!week) return 0;
  auto perHour = SurvivalCfg::FindEffect(week->effect, static_cast<int32_t>(SaveData::PlayerStatusType::HpPerH));
  if (!perHour) return 0;
  // The result is added to health, so a harmful rate is negative. The hourly rate is floored
  // before multiplying: -0.5 counts as -1, which makes -6 over 6 hours.
  return Clamp32(Wide(hour) * FloorToInt(*perHour));
}

float GameDataManager::GetSleepHealFactor() const {
  // Healing 3 with multiplier 1 plus the base 2 gives 5 an hour, or 40 for 8 hours of sleep.
  float scaled = GetHealingFactor() * F(Run().playerStatus.healing);
  return scaled + F(GetBaseSleepHeal());
}

int32_t GameDataManager::GetSleepHeal(int32_t sleep_hour) const {
  float total = GetSleepHealFactor() * F(sleep_hour);
  return FloorToInt(total);
}

float GameDataManager::GetNutrientFactor() const {
  float bonus = GetNutrientStepFactor() * F(Run().playerStatus.nutrient);
  return 1.0f + bonus;
}

int32_t GameDataManager::GetFoodHpInfect(int32_t base_infect) const {
  const auto& s = Run().playerStatus;
  int64_t softened = Wide(base_infect) + Wide(GetResistanceFactor()) * s.resistent;
  // Resistance can only shrink the loss: -5 with resistance 2 becomes -3, and with resistance 8 it
  // stops at 0 rather than turning into a gain.
  return Clamp32(std::min<int64_t>(0, softened));
}

float GameDataManager::GetRecyclingFactor() const {
  float bonus = recycling_factor * F(Run().playerStatus.recycling);
  return 1.0f + bonus;
}

int32_t GameDataManager::GetAdjustedDef() const {
  const auto& s = Run().playerStatus;
  return Clamp32(Wide(s.def) * s.multi_def);
}

int32_t GameDataManager::GetGameProgress() const {
  const SaveData& run = Run();
  // Hours before 6 still belong to the last quarter of the game day: day 1 at hour 2 counts as
  // hour 26, giving 4 + 20 / 6 = 7. Day 2 at hour 13 gives 8 + 1 = 9.
  int64_t hour = run.time_hour < 6 ? Wide(run.time_hour) + 24 : run.time_hour;
  // Truncating division, as the game always had it (hours are 0..23 anyway).
  return Clamp32(4 * Wide(run.day_idx) + (hour - 6) / 6);
}

int32_t GameDataManager::GetGenPercentAdd() const {
  float fromLuck = lucky_factor * F(Run().playerStatus.luck);
  float fromProgress = lucky_factor * F(GetGameProgress());
  // Each part is floored before the sum: luck 4 (0.8) and progress 9 (1.8) give 0 + 1 = 1, not 2.
  return Clamp32(Wide(FloorToInt(fromLuck)) + FloorToInt(fromProgress));
}

int32_t GameDataManager::GetRefreshPrice() const {
  int64_t open = 0;
  for (const auto& slot : Run().library_data) {
    // A bought slot has id -1 but may still carry a price, so it must be left out of the sum.
    if (slot.id != -1) open += slot.price;
  }
  // Open offers worth 90 in total give 4.5, so a refresh costs 4.
  float price = refresh_price_factor * F(Clamp32(open));
  return FloorToInt(price);
}

int32_t GameDataManager::GetRecyclingPrice(int32_t price) const {
  // Recycling 5 gives a factor of 1.15, so a price of 10 pays 11.
  float paid = GetRecyclingFactor() * F(price);
  return FloorToInt(paid);
}

int32_t GameDataManager::GetPreserveItemSellPrice(int32_t price) const {
  // Keep this grouping: multiplying in another order can round differently in float and move a
  // price across a whole number. Recycling 5 gives a share of 0.23, so a price of 50 pays 11.
  float share = GetRecyclingFactor() * recycling_factor_for_preserve_item;
  float paid = share * F(price);
  return FloorToInt(paid);
}

int32_t GameDataManager::GetLibraryItemPrice(int32_t price) const {
  // The rise is a flat amount, not a percentage: at progress 9 every offer costs 72 more, so 30
  // becomes 102.
  float rise = price_factor * F(GetGameProgress());
  float total = rise + F(price);
  return FloorToInt(total);
}

// ---------------------------------------------------------------- danger

int32_t GameDataManager::DangerDetect(int32_t hour_pass, bool is_sleep) const {
  const auto& s = Run().playerStatus;
  int64_t satietyLoss = GetSatietyLoseByTimePass(hour_pass);
  int64_t weather = GetHealthInfectByTimePass(hour_pass);
  int64_t sleepHeal = is_sleep ? GetSleepHeal(hour_pass) : 0;
  // Health is tested first, so a step that would drain both reports health. Ending on exactly 0 is
  // not reported by either test: satiety 12 after 6 hours at 2 an hour returns -1.
  if (Wide(s.hp) + weather + sleepHeal < 0) return static_cast<int32_t>(SaveData::PlayerStatusType::HP);
  if (Wide(s.satiety) - satietyLoss < 0) return static_cast<int32_t>(SaveData::PlayerStatusType::Satiety);
  return -1;
}

bool GameDataManager::IsConsumeDanger(int32_t id) const {
  const SaveData& run = Run();
  if (run.bag_data.find(id) == run.bag_data.end()) return false;
  int32_t change = 0;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  // For anything but food the change stays 0, so the answer depends on current health alone.
  if (item && item->type == static_cast<int32_t>(BagItemType::Food)) {
    auto health = SurvivalCfg::FindEffect(item->effect, static_cast<int32_t>(SaveData::PlayerStatusType::HP));
    if (health) change = GetFoodHpInfect(FloorToInt(*health));
  }
  return Wide(run.playerStatus.hp) + change <= 0;
}

// ---------------------------------------------------------------- damages and rewards

int32_t GameDataManager::PickBreakBottleDamage() const {
  // Progress holds four steps per day, so dividing by 4 gives back the day index. On day 3 with
  // defence 1 the damage is 6 + 2 - 1 = 7.
  int64_t damage = 2 * Wide(GetGameProgress() / 4) + 2 - GetAdjustedDef();
  return Clamp32(std::max<int64_t>(0, damage));
}

int32_t GameDataManager::GetEnemyDamage() const {
  int64_t damage = 2 * Wide(GetGameProgress() / 4) - GetAdjustedDef();
  // Without the floor at 0, defence above the day's damage would give a negative number.
  return Clamp32(std::max<int64_t>(0, damage));
}

// Day 0 pays 200 and day 3 pays 800.
int32_t GameDataManager::GetReviveMoneyReward() const { return Clamp32(200 * Wide(GetGameProgress() / 4) + 200); }

int32_t GameDataManager::MushromRec(int32_t cur_hp, int32_t cur_satiety, bool health) const {
  const auto& s = Run().playerStatus;
  // Disabled recovery blocks only the health share; satiety is still regained.
  if (health && s.disable_hp_rec) return 0;
  int64_t multiplier = 1;
  // One low stat is enough to double both the health and the satiety share, provided the run has
  // the doubling flag.
  if (IsLow(cur_hp, s.max_hp) || IsLow(cur_satiety, s.max_satiety)) multiplier = s.double_mushrom_rec ? 2 : 1;
  return Clamp32(multiplier * s.murshroom_rec);
}

int32_t GameDataManager::MushromHpRec(int32_t cur_hp, int32_t cur_satiety) const {
  return MushromRec(cur_hp, cur_satiety, true);
}

int32_t GameDataManager::MushromSatietyRec(int32_t cur_hp, int32_t cur_satiety) const {
  return MushromRec(cur_hp, cur_satiety, false);
}

int32_t GameDataManager::MushromHpRec() const {
  const auto& s = Run().playerStatus;
  return MushromHpRec(s.hp, s.satiety);
}

int32_t GameDataManager::MushromSatietyRec() const {
  const auto& s = Run().playerStatus;
  return MushromSatietyRec(s.hp, s.satiety);
}

// ---------------------------------------------------------------- texts

std::string GameDataManager::GetSpecialAttrString(int32_t bag_item_id) const {
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(bag_item_id);
  if (!item) return "";
  const auto subType = static_cast<BagItemSubType>(item->sub_type);
  const std::string open = "<color=#" + Const::ToHex(Const::UNI_DARK_GREEN) + ">";
  std::string argument;
  if (subType == BagItemSubType::Special || subType == BagItemSubType::SpecialBigHand) {
    if (item->effect.empty()) return "";
    // The number shown is the value of the item's first effect entry; further entries do not
    // appear in the text.
    int32_t n = FloorToInt(static_cast<float>(item->effect.begin()->second));
    argument = open + std::to_string(n) + (subType == BagItemSubType::SpecialBigHand ? "%" : "") + "</color>";
  } else if (subType == BagItemSubType::DoubleMushromRec) {
    // Taken from the constant that IsLow compares with, so text and rule change together; 33.33 is
    // shown as 33%.
    argument = open + std::to_string(FloorToInt(stat_warning_rate * 100.0f)) + "%</color>";
  } else {
    return "";
  }
  const BagItemSpecialDescCfg* desc = BagItemSpecialDescCfgMgr::Instance().GetDataByID(bag_item_id);
  if (!desc) return "";
  // text key from BagItemSpecialDescCfg.desc
  return i18nDataManager::Instance().GetText(desc->desc, {std::any(argument)});
}
