// Grants each in-game day's shard reward into the profile record when the day
// begins, and the reward of a day that began while the player lay dead once
// the player revives. Remembers the shard total the main panel has already
// shown. Depends on the event bus, SaveDataManager and the week table.
#pragma once

#include <cstdint>

#include "engine/core/args.h"

class DayShardRewardDataManager {
 public:
  static DayShardRewardDataManager& Instance();

  // The shard total the player has already been shown.
  int32_t showing_shard = 0;

  // At the start of each game scene: listens for DayPass and Revive.
  void SetData();
  // On return to the lobby: stops listening.
  void Clear();

  void OnDayPass(const vt::Args& args);
  void OnRevive(const vt::Args& args);

 private:
  DayShardRewardDataManager() = default;
  // Adds the current day's reward, marks it granted and writes the profile.
  void GrantCurrentDay();
};
