// SaveDataManager, status half: the attribute accessor table with its writer
// rules, effects, the bag, money and the status operations, with the events
// each posts. None of these writes a record; the caller does.
//
// Without a run record every operation here does nothing (and logs once per
// call): the game never calls them without one, and a quiet no-op is better
// than a crash if a stray panel does.
#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/lobby/character_unlock_data_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"

using Rules32::Clamp32;
using Rules32::FloorToInt;
using Type = SaveData::PlayerStatusType;

namespace {

constexpr std::string_view kStatusChannel = "save";

int32_t AddClamped(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) + b); }

bool NoRun(const std::optional<SaveData>& data, std::string_view what) {
  if (data) return false;
  vt::log::warning(kStatusChannel, std::string(what) + " without a run record; ignored");
  return true;
}

void PostGameOver(DeathReason reason) {
  EventManager::Instance().PostEvent(GameEventType::GameOver, {std::any(reason)});
}

const BagItemCfg* ItemCfg(int32_t id) { return BagItemCfgMgr::Instance().GetDataByID(id); }

bool IsType(const BagItemCfg* item, BagItemType type) {
  return item && item->type == static_cast<int32_t>(type);
}

}  // namespace

// ---------------------------------------------------------------- attribute table

SaveDataManager::AttrAccessor SaveDataManager::GetAttrAcssesor(int32_t effect_id) {
  if (!data) return {};
  SaveData::PlayerStatus* s = &data->playerStatus;
  // A plain field: stored unchanged.
  auto plain = [](int32_t* field) {
    return AttrAccessor{[field] { return *field; }, [field](int32_t v) { *field = v; }};
  };
  // A ceiling with its lock: while the lock is 1 or more it wins; otherwise
  // the ceiling never drops below 1. Either way a current value above the new
  // ceiling comes down to it (an item that lowers maximum health must not
  // leave the player at 31 of 28).
  auto ceiling = [](int32_t* max, int32_t* lock, int32_t* current) {
    return AttrAccessor{[max] { return *max; },
                        [max, lock, current](int32_t v) {
                          *max = *lock >= 1 ? *lock : std::max(v, 1);
                          *current = std::min(*current, *max);
                        }};
  };
  switch (static_cast<Type>(effect_id)) {
    case Type::HP:
      return AttrAccessor{[s] { return s->hp; },
                          [s](int32_t v) {
                            s->hp = std::min(v, s->max_hp);
                            if (s->hp > 0) return;
                            // Listeners run before the value settles at 0, as they always have.
                            const uint64_t generation = SaveDataManager::Instance().runGeneration();
                            PostGameOver(DeathReason::BadFood);
                            // A listener may have dropped or replaced the run; the 0 belongs
                            // only to the record that died.
                            if (SaveDataManager::Instance().runGeneration() == generation) s->hp = 0;
                          }};
    case Type::MaxHp: return ceiling(&s->max_hp, &s->hp_max_lock, &s->hp);
    case Type::Satiety:
      return AttrAccessor{[s] { return s->satiety; }, [s](int32_t v) { s->satiety = std::min(v, s->max_satiety); }};
    case Type::MaxSatiety: return ceiling(&s->max_satiety, &s->satiety_max_lock, &s->satiety);
    case Type::Stamina: return plain(&s->stamina);
    case Type::Healing: return plain(&s->healing);
    case Type::Nutrient: return plain(&s->nutrient);
    case Type::Resistent: return plain(&s->resistent);
    case Type::Recycling: return plain(&s->recycling);
    case Type::Luck: return plain(&s->luck);
    case Type::BigHand: return plain(&s->big_hand_percent);
    case Type::MushromRec: return plain(&s->murshroom_rec);
    case Type::Def: return plain(&s->def);
    case Type::SatietyLosePerH: return plain(&s->satiety_lose_per_h);
    case Type::MaxHpLock: return plain(&s->hp_max_lock);
    case Type::MaxSatietyLock: return plain(&s->satiety_max_lock);
    case Type::MultiMaxHp: return plain(&s->multi_max_hp);
    case Type::MultiMaxSatiety: return plain(&s->multi_max_satiety);
    case Type::MultiStamina: return plain(&s->multi_stamina);
    case Type::MultiHealing: return plain(&s->multi_healing);
    case Type::MultiNutrient: return plain(&s->multi_nutrient);
    case Type::MultiResistent: return plain(&s->multi_resistent);
    case Type::MultiLuck: return plain(&s->multi_luck);
    case Type::MultiDef: return plain(&s->multi_def);
    default: return {};  // HpPerH (11) is a weather value, not an attribute
  }
}

int32_t SaveDataManager::GetAttrVal(int32_t effect_id) {
  AttrAccessor accessor = GetAttrAcssesor(effect_id);
  return accessor ? accessor.reader() : 0;
}

// ---------------------------------------------------------------- effects

void SaveDataManager::ApplyEffect(int32_t effect_id, float value) {
  if (NoRun(data, "ApplyEffect")) return;
  const EffectCfg* effect = EffectCfgMgr::Instance().GetDataByID(effect_id);
  if (!effect) return;
  const auto kind = static_cast<EffectType>(effect->type);
  if (kind == EffectType::MushromRec) {
    data->playerStatus.double_mushrom_rec = true;
    return;
  }
  if (kind == EffectType::DisableHpRec) {
    data->playerStatus.disable_hp_rec = true;
    return;
  }
  if (kind != EffectType::Default && kind != EffectType::Multi && kind != EffectType::MaxLock) return;
  AttrAccessor accessor = GetAttrAcssesor(effect_id);
  if (!accessor) {
    // The item data pairs an attribute kind with an id that has no attribute
    // (such as 11); there is nothing to change.
    vt::log::warning(kStatusChannel, "effect " + std::to_string(effect_id) + " has no attribute to change; ignored");
    return;
  }
  if (kind == EffectType::Default) {
    accessor.writer(AddClamped(accessor.reader(), FloorToInt(value)));
  } else {
    accessor.writer(FloorToInt(value));  // multipliers and locks are set, not added to
  }
}

void SaveDataManager::ApplyEffect(int32_t bag_item_id) {
  if (NoRun(data, "ApplyEffect")) return;
  const BagItemCfg* item = ItemCfg(bag_item_id);
  if (IsType(item, BagItemType::Character) || IsType(item, BagItemType::LibraryItem)) {
    for (const auto& [effect_id, value] : item->effect) ApplyEffect(effect_id, static_cast<float>(value));
  }
  CharacterUnlockDataManager::Instance().CheckAttrGoal();
}

void SaveDataManager::ApplyFoodEffect(int32_t effect_id, float value) {
  if (effect_id == static_cast<int32_t>(Type::Satiety)) {
    float scaled = value * GameDataManager::Instance().GetNutrientFactor();
    ApplyEffect(effect_id, scaled);
    return;
  }
  if (effect_id == static_cast<int32_t>(Type::HP)) {
    // Food never raises health; resistance only softens its harm.
    int32_t infect = GameDataManager::Instance().GetFoodHpInfect(FloorToInt(value));
    ApplyEffect(effect_id, static_cast<float>(infect));
    return;
  }
  ApplyEffect(effect_id, value);
}

// ---------------------------------------------------------------- bag

void SaveDataManager::AddItem(int32_t id) {
  if (NoRun(data, "AddItem")) return;
  int32_t& count = data->bag_data[id];
  count = AddClamped(count, 1);
}

void SaveDataManager::AddItems(const std::map<int32_t, int32_t>& items) {
  if (NoRun(data, "AddItems")) return;
  for (const auto& [id, add] : items) {
    int32_t& count = data->bag_data[id];
    count = AddClamped(count, add);
  }
}

int32_t SaveDataManager::GetItemCnt(int32_t id) const {
  if (!data) return 0;
  auto it = data->bag_data.find(id);
  return it == data->bag_data.end() ? 0 : it->second;
}

void SaveDataManager::ConsumeItem(int32_t id) {
  if (NoRun(data, "ConsumeItem")) return;
  auto it = data->bag_data.find(id);
  // An entry stays in the bag at 0 after its last item is used; eating from it
  // again would give the effect for nothing and store a negative count.
  if (it == data->bag_data.end() || it->second <= 0) return;
  it->second = AddClamped(it->second, -1);
  const BagItemCfg* item = ItemCfg(id);
  if (IsType(item, BagItemType::Food)) {
    for (const auto& [effect_id, value] : item->effect) ApplyFoodEffect(effect_id, static_cast<float>(value));
  }
  EventManager::Instance().PostEvent(GameEventType::ItemUsed);
}

void SaveDataManager::ConsumeAllItem(int32_t id) {
  if (NoRun(data, "ConsumeAllItem")) return;
  auto it = data->bag_data.find(id);
  // Nothing to use up: no effect and no ItemUsed, the same as ConsumeItem.
  if (it == data->bag_data.end() || it->second <= 0) return;
  const int32_t count = it->second;
  it->second = 0;
  const BagItemCfg* item = ItemCfg(id);
  if (IsType(item, BagItemType::Food)) {
    // A whole stack at face value: no caller eats food this way, and the
    // per-item adjustments are the bag's business.
    for (const auto& [effect_id, value] : item->effect) {
      float total = static_cast<float>(value) * static_cast<float>(count);
      ApplyEffect(effect_id, total);
    }
  }
  EventManager::Instance().PostEvent(GameEventType::ItemUsed);
}

// ---------------------------------------------------------------- status

void SaveDataManager::DealHealthInfect(int32_t value) {
  if (NoRun(data, "DealHealthInfect")) return;
  data->playerStatus.hp = AddClamped(data->playerStatus.hp, value);
  EventManager::Instance().PostEvent(GameEventType::Damaged);
  if (data && data->playerStatus.hp < 0) PostGameOver(DeathReason::BadWeather);
}

void SaveDataManager::DealSatietyLose(int32_t value) {
  if (NoRun(data, "DealSatietyLose")) return;
  data->playerStatus.satiety = Clamp32(static_cast<int64_t>(data->playerStatus.satiety) - value);
  EventManager::Instance().PostEvent(GameEventType::SatietyLose);
  if (data && data->playerStatus.satiety < 0) PostGameOver(DeathReason::Starving);
}

void SaveDataManager::Heal(int32_t val) {
  if (NoRun(data, "Heal")) return;
  auto& s = data->playerStatus;
  s.hp = std::min(AddClamped(s.hp, val), s.max_hp);
}

void SaveDataManager::FullyRec() {
  if (NoRun(data, "FullyRec")) return;
  auto& s = data->playerStatus;
  if (s.hp_max_lock > 0) s.max_hp = s.hp_max_lock;
  if (s.satiety_max_lock > 0) s.max_satiety = s.satiety_max_lock;
  s.hp = s.max_hp;
  s.satiety = s.max_satiety;
}

void SaveDataManager::Die(DeathReason deathReason) {
  if (NoRun(data, "Die")) return;
  data->dead = true;
  data->dead_reason = static_cast<int32_t>(deathReason);
}

// ---------------------------------------------------------------- money and tutorial

bool SaveDataManager::TrySpendMoney(int32_t value) {
  if (NoRun(data, "TrySpendMoney")) return false;
  if (data->money < value) return false;
  data->money = Clamp32(static_cast<int64_t>(data->money) - value);
  EventManager::Instance().PostEvent(GameEventType::MoneyChanged);
  return true;
}

void SaveDataManager::AddMoney(int32_t value) {
  if (NoRun(data, "AddMoney")) return;
  data->money = AddClamped(data->money, value);
  EventManager::Instance().PostEvent(GameEventType::MoneyChanged);
}

void SaveDataManager::TutorialNextStep() {
  auto step = static_cast<int32_t>(globalSaveData.tutorial_step);
  globalSaveData.tutorial_step = static_cast<TutorialProgress>(AddClamped(step, 1));
}
