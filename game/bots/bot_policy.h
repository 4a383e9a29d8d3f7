// What a bot does next on the town map, from what the screen and the status
// bars tell a player. The policies only choose; BotPlayer (bot_player.h)
// carries the choice out through the real panels, so the game's own rules
// decide what the choice does.
//
//   random    any allowed action, uniformly
//   greedy    what a careful player does: the hospital when badly hurt, eat
//             when hungry (the grocery's free goods when the bag has no
//             food), sell scrap, rest at the inn when hurt at night,
//             buy the library's best affordable attribute (OfferWorth), sleep
//             through the night when that is safe, nap when hurt (below half
//             health), otherwise visit a bin (a nap or a meal first when the
//             visit would kill)
//   scripted  a fixed cycle of actions (visit, sell, eat, visit, sleep), each
//             skipped for a visit when not allowed, for regression runs
//
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bots {

enum class Policy { Random, Greedy, Scripted };
std::optional<Policy> ParsePolicy(std::string_view name);
// "random,greedy" → both, in that order; nullopt when a name is unknown, the
// list is empty or a policy is named twice.
std::optional<std::vector<Policy>> ParsePolicies(std::string_view names);
const char* PolicyName(Policy policy);

enum class Action { Visit, Eat, Sell, Nap, SleepNight, Hospital, Inn, Grocery, Library };
const char* ActionName(Action action);

// One offer on the library's shelf as its card reads: the slot, the bag
// item, its price and its effects (effect id, value).
struct Offer {
  int32_t slot = 0;
  int32_t id = 0;
  int32_t price = 0;
  std::vector<std::pair<int32_t, float>> effects;
};

// The town as the bot sees it between actions.
struct TownView {
  int32_t hp = 0, max_hp = 1, satiety = 0, max_satiety = 1;
  int32_t money = 0;
  int32_t day = 0, hour = 6;
  int32_t food = 0;   // food pieces in the bag
  int32_t scrap = 0;  // recyclables in the bag
  bool hospital_used = false, inn_used = false;
  int32_t grocery_left = 0;  // goods the grocery still gives this run
  // The rules' danger checks (GameDataManager::DangerDetect) for a visit, a
  // nap and the night's sleep.
  bool visit_deadly = false, nap_deadly = false, night_deadly = false;
  std::vector<Offer> library;  // the offers on the shelf (bought slots left out)
};

// What an offer is worth to a careful player who reads its card: more health
// and satiety room, defence and resistance against the bin's harm, better
// healing and food, a slower hunger; luck, recycling and the big hand count
// a little. An effect that stops recovery outweighs everything else, and a
// ceiling lock counts for nothing (it only caps). 0 or less: not worth buying.
double OfferWorth(const Offer& offer);
// True when the money pays for at least one offer.
bool CanBuyAny(const TownView& view);

// The actions allowed now, in a fixed order (Visit first: always allowed).
std::vector<Action> AllowedActions(const TownView& view);

class Chooser {
 public:
  Chooser(Policy policy, uint64_t seed) : policy_(policy), rng_(seed) {}
  Action Next(const TownView& view);
  // Whether to take the revive offered on the game-over panel.
  bool TakeRevive();
  // Inside a visit: whether to throw now, given whether an item is in line.
  bool Throw(bool itemInLine);
  // At a found bag: keep it (true) or sell it.
  bool KeepFoundGood();
  // At the library: the slot to buy next, -1 for none. Greedy takes the
  // affordable offer worth most (when worth anything), random any
  // affordable one, scripted buys nothing.
  int32_t PickOffer(const TownView& view);
  Policy policy() const { return policy_; }

 private:
  Action Greedy(const TownView& view) const;
  Action Scripted(const TownView& view);
  bool Coin(double p);

  Policy policy_;
  std::mt19937_64 rng_;
  size_t plan_step_ = 0;
};

}  // namespace bots
