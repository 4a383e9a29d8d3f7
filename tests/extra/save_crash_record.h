// The records the crash-safety writer stores: every field is derived from one
// counter, so a record mixed from two writes, or cut short, cannot pass
// CounterOf. Shared by the writer process and the test that kills it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/survival/save_data.h"

namespace crash_record {

inline SaveData RunFor(int32_t n) {
  SaveData run;
  run.money = n;
  run.day_idx = n % 7;
  run.time_hour = (n * 6) % 24;
  run.bag_data[n % 50] = n;
  run.bag_data[1000 + n % 3] = -n;
  run.playerStatus.luck = n;
  run.playerStatus.hp = n % 25;
  for (int32_t i = 0; i < n % 5; ++i) run.library_data.push_back({n + i, i % 2 == 0, n * 2});
  run.char_id = 1 + n % 4;
  return run;
}

inline GlobalSaveData ProfileFor(int32_t n) {
  GlobalSaveData profile;
  profile.shards = n;
  profile.capacity_lv = 1 + n % 5;
  profile.equipments[n % 30] = n;
  profile.equiping.assign(static_cast<size_t>(n % 5), n);
  profile.characters_unlock = {1, n};
  profile.settingData.music = n % 2 == 0;
  return profile;
}

// The counter a record was written for, or none when it is not one of the
// records above (damaged, mixed, or from another writer).
inline std::optional<int32_t> CounterOf(const SaveData& run) {
  if (run == RunFor(run.money)) return run.money;
  return std::nullopt;
}
inline std::optional<int32_t> CounterOf(const GlobalSaveData& profile) {
  if (profile == ProfileFor(profile.shards)) return profile.shards;
  return std::nullopt;
}

}  // namespace crash_record
