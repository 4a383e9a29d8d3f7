// The visit's data. See trash_bin_data_manager.h.
#include "game/trash/trash_bin_data_manager.h"

#include <algorithm>
#include <any>

#include "game/core/event_manager.h"
#include "game/core/public_func.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"

namespace {

constexpr int32_t kDataFoundBagId = 6;
constexpr int32_t kBrokenBottleId = 7;
constexpr int32_t kMushroomId = 8;

void PostBin(GameEventType type, const vt::Args& args = vt::NoArgs()) { EventManager::Instance().PostEvent(type, args); }

// The run's status, or a fresh one outside a run (tools and tests without a
// run record still get sane ceilings instead of a crash).
const SaveData::PlayerStatus& Status() {
  static const SaveData::PlayerStatus fallback;
  const auto& data = SaveDataManager::Instance().data;
  return data ? data->playerStatus : fallback;
}

}  // namespace

TrashBinDataManager& TrashBinDataManager::Instance() {
  static TrashBinDataManager instance;
  return instance;
}

void TrashBinDataManager::ResetCollectedItemsData() { collected_items = {}; }

void TrashBinDataManager::SetStatus() {
  cur_hp = Status().hp;
  cur_satiety = Status().satiety;
}

void TrashBinDataManager::PresetBuff() {
  handBuffs.clear();
  for (int32_t i = 0; i < buff_pregen_cnt; ++i) handBuffs.push_back(GenBuff());
}

HandBuff TrashBinDataManager::GenBuff() const {
  return PublicFunc::Percent100(Status().big_hand_percent) ? HandBuff::BigHand : HandBuff::None;
}

void TrashBinDataManager::OnHandGo() {
  if (!handBuffs.empty()) handBuffs.pop_front();
  handBuffs.push_back(GenBuff());
  // A queue that was never preset still ends at its proper length.
  while (static_cast<int32_t>(handBuffs.size()) < buff_pregen_cnt) handBuffs.push_back(GenBuff());
}

void TrashBinDataManager::DamageHP(int32_t val, DeathReason action) {
  cur_hp = Rules32::Clamp32(static_cast<int64_t>(cur_hp) - val);
  PostBin(GameEventType::TrashingHpDamaged, {std::any(val)});
  if (cur_hp <= 0) PostBin(GameEventType::GameOver, {std::any(action)});
}

void TrashBinDataManager::DamageSatiety(int32_t val) {
  cur_satiety = Rules32::Clamp32(static_cast<int64_t>(cur_satiety) - val);
  PostBin(GameEventType::TrashingSatietyLose, {std::any(val)});
  if (cur_satiety <= 0) PostBin(GameEventType::GameOver, {std::any(DeathReason::Starving)});
}

void TrashBinDataManager::OnGrabItem(int32_t id, bool big_hand) {
  if (id != kBrokenBottleId || big_hand) return;
  const int32_t damage = GameDataManager::Instance().PickBreakBottleDamage();
  DamageHP(damage, DeathReason::PickBreakBottle);
  PostBin(GameEventType::PickBreakBottle, {std::any(damage)});
}

void TrashBinDataManager::OnCollectItem(int32_t id) {
  if (id != kMushroomId) {
    ++collected_items[id];
    if (id == kDataFoundBagId) PostBin(GameEventType::BagCollected);
    return;
  }
  const auto& rules = GameDataManager::Instance();
  const int32_t h0 = cur_hp;
  const int32_t s0 = cur_satiety;
  // The satiety gain is computed after health has risen: a mushroom that lifts
  // health out of the low band no longer doubles the satiety that follows.
  cur_hp = Rules32::Clamp32(static_cast<int64_t>(h0) + rules.MushromHpRec(cur_hp, cur_satiety));
  cur_satiety = Rules32::Clamp32(static_cast<int64_t>(s0) + rules.MushromSatietyRec(cur_hp, cur_satiety));
  cur_hp = std::min(cur_hp, Status().max_hp);
  cur_satiety = std::min(cur_satiety, Status().max_satiety);
  PostBin(GameEventType::MushromGet, {std::any(Rules32::Clamp32(static_cast<int64_t>(cur_hp) - h0)),
                                   std::any(Rules32::Clamp32(static_cast<int64_t>(cur_satiety) - s0))});
}

void TrashBinDataManager::ResetGenItemSortingOrder() { gen_sorting_order = 0; }

int32_t TrashBinDataManager::GetGenSortingOrder() { return gen_sorting_order++; }
