// The bots' choices: the greedy player's priorities, the random player's
// reach over every allowed action and nothing else, the scripted plan's
// repeatability.
#include "game/bots/bot_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using bots::Action;

bots::TownView Healthy() {
  bots::TownView v;
  v.hp = 20, v.max_hp = 25, v.satiety = 20, v.max_satiety = 25, v.hour = 10, v.food = 2, v.grocery_left = 3;
  return v;
}

TEST(BotPolicyTest, GreedyFollowsACarefulPlayersPriorities) {
  struct Case {
    const char* what;
    void (*change)(bots::TownView&);
    Action expected;
  };
  const Case cases[] = {
      {"fit by day: a visit", [](bots::TownView&) {}, Action::Visit},
      {"badly hurt: the hospital", [](bots::TownView& v) { v.hp = 8; }, Action::Hospital},
      {"badly hurt, hospital used, by day: a nap", [](bots::TownView& v) { v.hp = 8, v.hospital_used = true; },
       Action::Nap},
      {"hungry: a meal", [](bots::TownView& v) { v.satiety = 12; }, Action::Eat},
      {"hungry, no food: the grocery", [](bots::TownView& v) { v.satiety = 12, v.food = 0; }, Action::Grocery},
      {"hungry, no food, grocery empty: a visit",
       [](bots::TownView& v) { v.satiety = 12, v.food = 0, v.grocery_left = 0; }, Action::Visit},
      {"scrap in the bag: sell it", [](bots::TownView& v) { v.scrap = 3; }, Action::Sell},
      {"night, safe: sleep", [](bots::TownView& v) { v.hour = 20; }, Action::SleepNight},
      {"small hours, safe: sleep", [](bots::TownView& v) { v.hour = 2; }, Action::SleepNight},
      {"night, hurt: the inn", [](bots::TownView& v) { v.hour = 20, v.hp = 11, v.hospital_used = true; },
       Action::Inn},
      {"night's sleep would kill: a visit", [](bots::TownView& v) { v.hour = 20, v.night_deadly = true; },
       Action::Visit},
      {"visit would kill, somewhat hungry: a meal",
       [](bots::TownView& v) { v.visit_deadly = true, v.satiety = 15; }, Action::Eat},
      {"visit would kill, fed: a nap", [](bots::TownView& v) { v.visit_deadly = true; }, Action::Nap},
      {"everything would kill: a visit anyway",
       [](bots::TownView& v) { v.visit_deadly = v.nap_deadly = true; }, Action::Visit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bots::TownView v = Healthy();
    c.change(v);
    bots::Chooser greedy(bots::Policy::Greedy, 1);
    EXPECT_STREQ(bots::ActionName(greedy.Next(v)), bots::ActionName(c.expected));
  }
}

TEST(BotPolicyTest, RandomReachesEveryAllowedActionAndNoOther) {
  bots::TownView v = Healthy();
  v.food = 0;
  v.inn_used = true;
  const std::vector<Action> allowed = bots::AllowedActions(v);
  EXPECT_EQ(std::count(allowed.begin(), allowed.end(), Action::Eat), 0);
  EXPECT_EQ(std::count(allowed.begin(), allowed.end(), Action::Inn), 0);
  bots::Chooser random(bots::Policy::Random, 42);
  std::set<Action> seen;
  for (int i = 0; i < 500; ++i) seen.insert(random.Next(v));
  EXPECT_EQ(seen, std::set<Action>(allowed.begin(), allowed.end()));
}

TEST(BotPolicyTest, ScriptedRepeatsItsPlanAndVisitsWhenAStepIsNotAllowed) {
  bots::TownView v = Healthy();
  v.scrap = 1;
  bots::Chooser a(bots::Policy::Scripted, 1), b(bots::Policy::Scripted, 99);
  std::vector<std::string> first, second;
  for (int i = 0; i < 10; ++i) {
    first.push_back(bots::ActionName(a.Next(v)));
    second.push_back(bots::ActionName(b.Next(v)));
  }
  EXPECT_EQ(first, second);  // the seed plays no part
  EXPECT_EQ(first, (std::vector<std::string>{"visit", "sell", "eat", "visit", "sleep", "visit", "sell", "eat",
                                              "visit", "sleep"}));
  v.scrap = 0;
  bots::Chooser c(bots::Policy::Scripted, 1);
  c.Next(v);
  EXPECT_STREQ(bots::ActionName(c.Next(v)), "visit");
}

TEST(BotPolicyTest, PolicyNamesRoundTrip) {
  for (bots::Policy p : {bots::Policy::Random, bots::Policy::Greedy, bots::Policy::Scripted})
    EXPECT_EQ(bots::ParsePolicy(bots::PolicyName(p)), p);
  EXPECT_FALSE(bots::ParsePolicy("Greedy"));
}

}  // namespace
