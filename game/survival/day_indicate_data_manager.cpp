// The day indicator's schedule. See day_indicate_data_manager.h.
#include "game/survival/day_indicate_data_manager.h"

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"

DayIndicateDataManager& DayIndicateDataManager::Instance() {
  static DayIndicateDataManager instance;
  return instance;
}

void DayIndicateDataManager::SetData() {
  needShow = true;
  // Registering twice would not show the panel twice, but unregistering first
  // keeps the listener list honest when a scene is set up again without Clear.
  Clear();
  EventManager::Instance().RegisterEvent(GameEventType::DayPass, {this, &DayIndicateDataManager::OnDayPass});
}

void DayIndicateDataManager::Clear() {
  EventManager::Instance().UnregisterEvent(GameEventType::DayPass, {this, &DayIndicateDataManager::OnDayPass});
}

void DayIndicateDataManager::OnDayPass(const vt::Args&) { needShow = true; }

void DayIndicateDataManager::CheckShow() {
  if (!needShow) return;
  needShow = false;
  if (showDayIndicate) {
    showDayIndicate();
  } else {
    vt::log::info("day", "the day indicator is due, but no panel is connected");
  }
  int32_t& shown = DayShardRewardDataManager::Instance().showing_shard;
  const int32_t shards = SaveDataManager::Instance().globalSaveData.shards;
  if (shown >= shards) return;
  shown = shards;
  EventManager::Instance().PostEvent(GameEventType::WeekDayRewardShardShow);
}
