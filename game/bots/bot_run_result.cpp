// One bot run's result. See bot_run_result.h.
#include "game/bots/bot_run_result.h"

#include <nlohmann/json.hpp>

namespace bots {

// Carries a RunResult between processes as one JSON object. ToJson and RunResultFromJson must
// agree on key names and types, so a field changed in one needs the same change in the other.
// Samples travel as bare arrays of six numbers, which makes their order part of the format.
// Reading reports bad input as a failed Result, not as an exception.
nlohmann::json ToJson(const RunResult& r) {
  nlohmann::json samples = nlohmann::json::array();
  for (const Sample& s : r.samples) samples.push_back({s.day, s.hour, s.hp, s.satiety, s.money, s.shards});
  nlohmann::json kept = nlohmann::json::object();
  for (auto [id, n] : r.goods_kept) kept[std::to_string(id)] = n;
  return {{"policy", r.policy},       {"character", r.character},     {"seed", r.seed},
          {"won", r.won},             {"finished", r.finished},       {"death_reason", r.death_reason},
          {"day_reached", r.day_reached}, {"revived", r.revived},     {"steps", r.steps},
          {"samples", samples},       {"actions", r.actions},         {"goods_kept", kept},
          {"bought", r.bought},       {"crashed", r.crashed},         {"hung", r.hung},
          {"broken", r.broken},       {"broken_step", r.broken_step}};
}

// at() throws on a missing key and get() on a wrong type; the catch below turns either into a
// failure, so no half-filled result gets out.
vt::Result<RunResult> RunResultFromJson(const nlohmann::json& j) {
  try {
    RunResult r;
    r.policy = j.at("policy").get<std::string>();
    r.character = j.at("character").get<int32_t>();
    r.seed = j.at("seed").get<uint64_t>();
    r.won = j.at("won").get<bool>();
    r.finished = j.at("finished").get<bool>();
    r.death_reason = j.at("death_reason").get<int32_t>();
    r.day_reached = j.at("day_reached").get<int32_t>();
    r.revived = j.at("revived").get<bool>();
    r.steps = j.at("steps").get<int32_t>();
    for (const auto& s : j.at("samples")) {
      std::vector<int32_t> v = s.get<std::vector<int32_t>>();
      // Checked before v[0] to v[5] are read, as indexing a vector does no range check. The order
      // is the one ToJson writes.
      if (v.size() != 6) return vt::Fail("a sample does not hold six numbers");
      r.samples.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    r.actions = j.at("actions").get<std::map<std::string, int32_t>>();
    // JSON object keys are strings, so the item ids come back through stoi; a key that does not
    // start with a number throws and fails the whole read.
    for (const auto& [id, n] : j.at("goods_kept").items()) r.goods_kept[std::stoi(id)] = n.get<int32_t>();
    // Results written before purchases and the batch's flags were kept
    // read as none.
    r.bought = j.value("bought", std::vector<int32_t>{});
    r.crashed = j.value("crashed", false);
    r.hung = j.value("hung", false);
    r.broken = j.at("broken").get<std::string>();
    r.broken_step = j.at("broken_step").get<int32_t>();
    return r;
  } catch (const std::exception& e) {
    return vt::Fail(std::string("run result: ") + e.what());
  }
}

// Returns string literals, so the caller has nothing to free; a number outside 0 to 5 gives
// "unknown".
const char* DeathReasonName(int32_t reason) {
  switch (reason) {
    case 0: return "none";
    case 1: return "BadFood";
    case 2: return "Starving";
    case 3: return "BadWeather";
    case 4: return "PickBreakBottle";
    case 5: return "CollidEnemy";
    default: return "unknown";
  }
}

}  // namespace bots
