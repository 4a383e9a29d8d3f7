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
    case Action::Library: return CanBuyAny(v);
  }
  return false;
}

// Worth of one point of an added attribute, by effect id (see OfferWorth).
double PointWorth(int32_t effect) {
  switch (effect) {
    case 1: return 0.5;    // health now
    case 2: return 2;      // max health
    case 3: return 0.3;    // satiety now
    case 4: return 1;      // max satiety
    case 5: return 0.5;    // stamina
    case 6: return 4;      // healing
    case 7: return 3;      // nutrition
    case 8: return 5;      // resistance
    case 9: return 1;      // recycling
    case 10: return 1;     // luck
    case 12: return 0.3;   // big-hand chance
    case 13: return 2;     // mushroom bonus
    case 14: return 8;     // defence
    case 15: return -10;   // hunger per hour: less is better
    default: return 0;
  }
}

// Worth of a multiplier set to `value` (1 is what a player starts with).
double MultiplierWorth(int32_t effect, float value) {
  const double gain = value - 1.0;
  switch (effect) {
    case 52: return 5 * gain;   // stamina
    case 53: return 10 * gain;  // healing
    case 54: return 10 * gain;  // nutrition
    case 55: return 10 * gain;  // resistance
    case 57: return 15 * gain;  // defence
    default: return 0;
  }
}

// Offers the money pays for, in slot order.
std::vector<const Offer*> Affordable(const TownView& v) {
  std::vector<const Offer*> out;
  for (const Offer& o : v.library)
    if (o.id > 0 && o.price <= v.money) out.push_back(&o);
  return out;
}

// The affordable offer worth most, null when none is worth buying.
const Offer* BestOffer(const TownView& v) {
  const Offer* best = nullptr;
  double bestWorth = 0;
  for (const Offer* o : Affordable(v)) {
    const double worth = OfferWorth(*o);
    if (worth <= bestWorth) continue;
    best = o;
    bestWorth = worth;
  }
  return best;
}

}  // namespace

double OfferWorth(const Offer& offer) {
  double worth = 0;
  for (auto [effect, value] : offer.effects) {
    if (effect == 61) return -100;  // no recovery: never worth it
    if (effect == 60) worth += 3;   // mushroom doubling
    if (effect >= 50 && effect <= 57) worth += MultiplierWorth(effect, value);
    if (effect <= 15) worth += PointWorth(effect) * value;
  }
  return worth;
}

bool CanBuyAny(const TownView& view) { return !Affordable(view).empty(); }

std::optional<Policy> ParsePolicy(std::string_view name) {
  if (name == "random") return Policy::Random;
  if (name == "greedy") return Policy::Greedy;
  if (name == "scripted") return Policy::Scripted;
  return std::nullopt;
}

std::optional<std::vector<Policy>> ParsePolicies(std::string_view names) {
  std::vector<Policy> out;
  while (true) {
    const size_t comma = names.find(',');
    std::optional<Policy> one = ParsePolicy(names.substr(0, comma));
    if (!one || std::find(out.begin(), out.end(), *one) != out.end()) return std::nullopt;
    out.push_back(*one);
    if (comma == std::string_view::npos) return out;
    names.remove_prefix(comma + 1);
  }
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
    case Action::Library: return "library";
  }
  return "?";
}

std::vector<Action> AllowedActions(const TownView& view) {
  std::vector<Action> out;
  for (Action a : {Action::Visit, Action::Eat, Action::Sell, Action::Nap, Action::SleepNight, Action::Hospital,
                   Action::Inn, Action::Grocery, Action::Library})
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
  // Money buys nothing but the library's attributes, so it is spent as soon
  // as an offer worth having is affordable.
  if (BestOffer(v) != nullptr) return Action::Library;
  // The inn's rest heals fully and skips the weather: worth most at night
  // when hurt, or when the night on the bench would kill.
  if (!v.inn_used && Night(v.hour) && (Below(v.hp, v.max_hp, 1, 2) || v.night_deadly)) return Action::Inn;
  if (Night(v.hour) && !v.night_deadly) return Action::SleepNight;
  // The bin's mice and glass hurt: a hurt player rests before going in.
  if (Below(v.hp, v.max_hp, 1, 2) && !v.nap_deadly) return Action::Nap;
  if (!v.visit_deadly) return Action::Visit;
  // A visit would kill: a meal helps when hunger is the danger, a nap when
  // health is and the nap itself is safe; else the visit is the only way on.
  if (v.food > 0 && Below(v.satiety, v.max_satiety, 2, 3)) return Action::Eat;
  if (!v.hospital_used && Below(v.hp, v.max_hp, 2, 3)) return Action::Hospital;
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

int32_t Chooser::PickOffer(const TownView& view) {
  if (policy_ == Policy::Greedy) {
    const Offer* best = BestOffer(view);
    return best == nullptr ? -1 : best->slot;
  }
  if (policy_ != Policy::Random) return -1;
  std::vector<const Offer*> affordable = Affordable(view);
  if (affordable.empty()) return -1;
  return affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(rng_)]->slot;
}

}  // namespace bots
