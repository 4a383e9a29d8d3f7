// The week-day shard rewards. See day_shard_reward_data_manager.h.
#include "game/survival/day_shard_reward_data_manager.h"

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/survival/config_tables.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"

// Pays each day's shard reward from the week table into the profile record. After SetData
// registers both handlers, a day change pays at once if the run is alive. If the run is dead, the
// day stays unclaimed and the revive handler pays it later. Both paths end in GrantCurrentDay, and
// the run's claimed index links them, so a revive on a day already paid adds nothing.
DayShardRewardDataManager& DayShardRewardDataManager::Instance() {
  static DayShardRewardDataManager instance;
  return instance;
}

void DayShardRewardDataManager::SetData() {
  // Copied before either handler is registered, so it holds the total from before this scene's
  // grants.
  showing_shard = SaveDataManager::Instance().globalSaveData.shards;
  // A second SetData without Clear must not grant every day twice.
  Clear();
  EventManager::Instance().RegisterEvent(GameEventType::DayPass, {this, &DayShardRewardDataManager::OnDayPass});
  EventManager::Instance().RegisterEvent(GameEventType::Revive, {this, &DayShardRewardDataManager::OnRevive});
}

void DayShardRewardDataManager::Clear() {
  EventManager::Instance().UnregisterEvent(GameEventType::DayPass, {this, &DayShardRewardDataManager::OnDayPass});
  EventManager::Instance().UnregisterEvent(GameEventType::Revive, {this, &DayShardRewardDataManager::OnRevive});
}

void DayShardRewardDataManager::OnDayPass(const vt::Args&) {
  const auto& run = SaveDataManager::Instance().data;
  if (!run || run->dead) return;
  GrantCurrentDay();
}

void DayShardRewardDataManager::OnRevive(const vt::Args&) {
  const auto& run = SaveDataManager::Instance().data;
  // Dying on day 2 with day 2 claimed, then reaching day 3 dead, leaves 2 < 3, so reviving pays
  // day 3.
  if (!run || run->day_reward_claimed_idx >= run->day_idx) return;
  GrantCurrentDay();
}

void DayShardRewardDataManager::GrantCurrentDay() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // Dereferenced unchecked: both handlers return first when no run exists.
  auto& run = *saves.data;
  const WeekCfg* week = WeekCfgMgr::Instance().GetDataByindex(run.day_idx);
  if (!week) {
    // The week table covers day indexes 0 to 7; a day past it has no reward.
    vt::log::warning("day", "no week record for day " + std::to_string(run.day_idx) + "; no shards granted");
    return;
  }
  auto& shards = saves.globalSaveData.shards;
  // Added in 64 bits, so a total near the int32 maximum stops there instead of wrapping negative.
  shards = Rules32::Clamp32(static_cast<int64_t>(shards) + week->shard_reward);
  run.day_reward_claimed_idx = run.day_idx;
  saves.SaveGlobalData();
  vt::log::info("day", "day " + std::to_string(run.day_idx) + " grants " + std::to_string(week->shard_reward) +
                           " shards");
}
