// What one bot run leaves behind: how it ended, its status over time, the
// actions it took and, when an invariant broke, which one and where. A child
// process of the bot pool writes it as JSON for the parent to gather.
//
// Depends on: nlohmann/json, engine/core/result.h.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace bots {

// The status at one moment of a run (after an action).
struct Sample {
  int32_t day = 0, hour = 0, hp = 0, satiety = 0, money = 0, shards = 0;
};

struct RunResult {
  std::string policy;
  int32_t character = 1;
  uint64_t seed = 0;
  bool won = false;
  // Ended by a win or a death the bot did not revive from; false when the
  // run stopped on the bot's own step limit, a stuck screen or a broken
  // invariant.
  bool finished = false;
  int32_t death_reason = 0;  // DeathReason of the final death; 0 for none
  int32_t day_reached = 0;   // the run's day index when it ended
  bool revived = false;
  int32_t steps = 0;         // actions taken on the map
  std::vector<Sample> samples;
  std::map<std::string, int32_t> actions;  // by ActionName
  // Goods the run got by choice, by bag item id: found goods kept and the
  // grocery's goods earned.
  std::map<int32_t, int32_t> goods_kept;
  // Library purchases by bag item id, in the order bought.
  std::vector<int32_t> bought;
  // Set by the batch, not the run: the child died of a signal, or was killed
  // after the hang timeout.
  bool crashed = false;
  bool hung = false;
  // The broken invariant ("hp 30 above its ceiling 25"), empty when all held;
  // step is the action count at which it broke.
  std::string broken;
  int32_t broken_step = -1;
};

// The greedy runs of a batch played again on the same characters and seeds
// with the bot never buying one library item: beside the batch's own runs
// they show what that one purchase is worth.
struct NeverBuyBatch {
  int32_t item = 0;
  std::vector<RunResult> runs;
};

nlohmann::json ToJson(const RunResult& r);
vt::Result<RunResult> RunResultFromJson(const nlohmann::json& j);

// Names of DeathReason values for the report ("Starving").
const char* DeathReasonName(int32_t reason);

}  // namespace bots
