// What a bot does next. See bot_policy.h.
#include "game/bots/bot_policy.h"

#include <algorithm>
#include <array>

namespace bots {
namespace {

bool Below(int32_t value, int32_t ceiling, int32_t num, int32_t den) {
  return static_cast<int64_t>(value) * den < static_cast<int64_t>(ceiling) * num;
}

bool Night(int32_t hour) { return hour >= 18 || hour < 6; }

bool Allowed(const TownView& v, Action a) {
  switch (a) {
    case Action::Visit: return true;
    case Action::Eat: return v.food > 0;
    case Action::Sell: return v.scrap > 0;
    case Action::Nap: return true;
    case Action::SleepNight: return true;
    case Action::Hospital: return !v.hospital_used;
    case Action::Inn: return !v.inn_used;
    case Action::Grocery: return v.grocery_left > 0;
  }
  return false;
}

}  // namespace

std::optional<Policy> ParsePolicy(std::string_view name) {
  if (name == "random") return Policy::Random;
  if (name == "greedy") return Policy::Greedy;
  if (name == "scripted") return Policy::Scripted;
  return std::nullopt;
}

const char* PolicyName(Policy policy) {
  switch (policy) {
    case Policy::Random: return "random";
    case Policy::Greedy: return "greedy";
    case Policy::Scripted: return "scripted";
  }
  return "?";
}

const char* ActionName(Action action) {
  switch (action) {
    case Action::Visit: return "visit";
    case Action::Eat: return "eat";
    case Action::Sell: return "sell";
    case Action::Nap: return "nap";
    case Action::SleepNight: return "sleep";
    case Action::Hospital: return "hospital";
    case Action::Inn: return "inn";
    case Action::Grocery: return "grocery";
  }
  return "?";
}

std::vector<Action> AllowedActions(const TownView& view) {
  std::vector<Action> out;
  for (Action a : {Action::Visit, Action::Eat, Action::Sell, Action::Nap, Action::SleepNight, Action::Hospital,
                   Action::Inn, Action::Grocery})
    if (Allowed(view, a)) out.push_back(a);
  return out;
}

bool Chooser::Coin(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

Action Chooser::Next(const TownView& view) {
  switch (policy_) {
    case Policy::Greedy: return Greedy(view);
    case Policy::Scripted: return Scripted(view);
    case Policy::Random: break;
  }
  std::vector<Action> allowed = AllowedActions(view);
  return allowed[std::uniform_int_distribution<size_t>(0, allowed.size() - 1)(rng_)];
}

Action Chooser::Greedy(const TownView& v) const {
  // Health first: the free full heal is worth most when health is lowest.
  if (!v.hospital_used && Below(v.hp, v.max_hp, 1, 3)) return Action::Hospital;
  if (v.food > 0 && Below(v.satiety, v.max_satiety, 1, 2)) return Action::Eat;
  if (v.food == 0 && v.grocery_left > 0 && Below(v.satiety, v.max_satiety, 2, 3)) return Action::Grocery;
  if (v.scrap > 0) return Action::Sell;
  if (!v.inn_used && Night(v.hour) && Below(v.hp, v.max_hp, 1, 2)) return Action::Inn;
  if (Night(v.hour) && !v.night_deadly) return Action::SleepNight;
  // The bin's mice and glass hurt: a hurt player rests before going in.
  if (Below(v.hp, v.max_hp, 1, 2) && !v.nap_deadly) return Action::Nap;
  if (!v.visit_deadly) return Action::Visit;
  // A visit would kill: a meal helps when hunger is the danger, a nap when
  // health is and the nap itself is safe; else the visit is the only way on.
  if (v.food > 0 && Below(v.satiety, v.max_satiety, 2, 3)) return Action::Eat;
  if (!v.nap_deadly) return Action::Nap;
  return Action::Visit;
}

Action Chooser::Scripted(const TownView& v) {
  static constexpr std::array kPlan{Action::Visit, Action::Sell, Action::Eat, Action::Visit, Action::SleepNight};
  Action a = kPlan[plan_step_++ % kPlan.size()];
  return Allowed(v, a) ? a : Action::Visit;
}

bool Chooser::TakeRevive() { return policy_ != Policy::Random || Coin(0.5); }

bool Chooser::Throw(bool itemInLine) {
  if (policy_ == Policy::Random) return Coin(0.05);
  return itemInLine;
}

bool Chooser::KeepFoundGood() { return policy_ != Policy::Random || Coin(0.5); }

}  // namespace bots
