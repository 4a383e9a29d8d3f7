// The bots' choices: the greedy player's priorities, the random player's
// reach over every allowed action and nothing else, the scripted plan's
// repeatability.
#include "game/bots/bot_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using bots::Action;

// A plain attribute book: max health +5.
bots::Offer Book(int32_t slot, int32_t price) { return {slot, 109, price, {{2, 5}}}; }
// Less hunger, but no recovery at all.
bots::Offer StoneStomach(int32_t slot, int32_t price) { return {slot, 403, price, {{15, -1}, {61, 1}}}; }

// A well-fed, nearly unhurt player at ten in the morning, with food to eat and a grocery that
// still has stock. Each case starts from this view and changes only what it is about. Fields not
// set here, such as money, scrap and the used and deadly flags, keep the defaults of TownView, so
// the expected actions depend on those too.
bots::TownView Healthy() {
  bots::TownView v;
  v.hp = 20, v.max_hp = 25, v.satiety = 20, v.max_satiety = 25, v.hour = 10, v.food = 2, v.grocery_left = 3;
  return v;
}

// Each row gives the first choice of a new greedy chooser for one changed view. Rows that set two
// needs at once fix the order between them: with 2 scrap, 40 money and a book at 30, selling wins
// over the library, and with satiety 5 in place of the scrap, eating does.
TEST(BotPolicyTest, GreedyFollowsACarefulPlayersPriorities) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing. A
    // lambda that captured a local would not convert to it.
    void (*change)(bots::TownView&);
    Action expected;
  };
  // Nearby numbers probe the thresholds. Health 8 leads to the hospital by itself, while 14 does
  // so only when a visit would kill. Satiety 12 calls for a meal at once, while 15 does so only
  // when the visit is ruled out.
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
      {"night's sleep would kill: the inn", [](bots::TownView& v) { v.hour = 20, v.night_deadly = true; },
       Action::Inn},
      {"night's sleep would kill, inn used: a visit",
       [](bots::TownView& v) { v.hour = 20, v.night_deadly = true, v.inn_used = true; }, Action::Visit},
      {"visit would kill, hurt, hospital free: the hospital",
       [](bots::TownView& v) { v.visit_deadly = true, v.hp = 14; }, Action::Hospital},
      {"money and a good offer: the library", [](bots::TownView& v) { v.money = 40, v.library = {Book(0, 30)}; },
       Action::Library},
      {"an offer out of reach: a visit", [](bots::TownView& v) { v.money = 20, v.library = {Book(0, 30)}; },
       Action::Visit},
      {"only an offer not worth having: a visit",
       [](bots::TownView& v) { v.money = 200, v.library = {StoneStomach(0, 100)}; }, Action::Visit},
      {"scrap to sell comes before the library",
       [](bots::TownView& v) { v.scrap = 2, v.money = 40, v.library = {Book(0, 30)}; }, Action::Sell},
      {"hunger comes before the library",
       [](bots::TownView& v) { v.satiety = 5, v.money = 40, v.library = {Book(0, 30)}; }, Action::Eat},
      {"visit would kill, somewhat hungry: a meal",
       [](bots::TownView& v) { v.visit_deadly = true, v.satiety = 15; }, Action::Eat},
      {"visit would kill, fed: a nap", [](bots::TownView& v) { v.visit_deadly = true; }, Action::Nap},
      {"everything would kill: a visit anyway",
       [](bots::TownView& v) { v.visit_deadly = v.nap_deadly = true; }, Action::Visit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The view is built anew for each row, so a change such as hospital_used cannot leak into the
    // next one.
    bots::TownView v = Healthy();
    c.change(v);
    bots::Chooser greedy(bots::Policy::Greedy, 1);
    // Comparing names rather than enum values makes a failure print the two actions as words.
    EXPECT_STREQ(bots::ActionName(greedy.Next(v)), bots::ActionName(c.expected));
  }
}

TEST(BotPolicyTest, RandomReachesEveryAllowedActionAndNoOther) {
  bots::TownView v = Healthy();
  // No food and a used inn take Eat and Inn off the list. The two counts below confirm that before
  // the list serves as the reference for the draws.
  v.food = 0;
  v.inn_used = true;
  const std::vector<Action> allowed = bots::AllowedActions(v);
  EXPECT_EQ(std::count(allowed.begin(), allowed.end(), Action::Eat), 0);
  EXPECT_EQ(std::count(allowed.begin(), allowed.end(), Action::Inn), 0);
  bots::Chooser random(bots::Policy::Random, 42);
  std::set<Action> seen;
  // The seed is fixed and the view never changes, so this samples one set of choices 500 times. If
  // ten actions were equally likely, the chance of missing a given one would be 0.9 to the power
  // 500, about 1 in 10^23. Comparing sets then catches both an action never reached and one that
  // was not allowed.
  for (int i = 0; i < 500; ++i) seen.insert(random.Next(v));
  EXPECT_EQ(seen, std::set<Action>(allowed.begin(), allowed.end()));
}

TEST(BotPolicyTest, ScriptedRepeatsItsPlanAndVisitsWhenAStepIsNotAllowed) {
  bots::TownView v = Healthy();
  // One scrap makes the sell step allowed. Next does not alter the view, so the scrap is still
  // there when the plan comes round to selling again.
  v.scrap = 1;
  bots::Chooser a(bots::Policy::Scripted, 1), b(bots::Policy::Scripted, 99);
  std::vector<std::string> first, second;
  // The plan has five steps, so ten calls go through it twice and show that it starts over.
  for (int i = 0; i < 10; ++i) {
    first.push_back(bots::ActionName(a.Next(v)));
    second.push_back(bots::ActionName(b.Next(v)));
  }
  EXPECT_EQ(first, second);  // the seed plays no part
  EXPECT_EQ(first, (std::vector<std::string>{"visit", "sell", "eat", "visit", "sleep", "visit", "sell", "eat",
                                              "visit", "sleep"}));
  v.scrap = 0;
  // A new chooser starts the plan from its first step. The first call takes the visit, and the
  // second comes to the sell step, which is not allowed without scrap and so turns into a visit.
  bots::Chooser c(bots::Policy::Scripted, 1);
  c.Next(v);
  EXPECT_STREQ(bots::ActionName(c.Next(v)), "visit");
}

TEST(BotPolicyTest, AtTheLibraryGreedyTakesWhatPaysMostAndRandomAnyAffordable) {
  bots::TownView v = Healthy();
  v.money = 60;
  // Slot and position agree in this list, so an expected 1 means the nutrition offer either way.
  v.library = {{0, 101, 20, {{5, 3}}},              // stamina +3: little
               {1, 201, 40, {{7, 2}}},              // nutrition +2
               StoneStomach(2, 50),                 // affordable, but no recovery
               {3, 305, 90, {{2, 10}, {14, 2}}}};  // the best, out of reach
  // With 60 the offers at 20, 40 and 50 are within reach and nutrition wins. With 25 only the one
  // at 20 is left, and with 10 there is none, which gives -1.
  bots::Chooser greedy(bots::Policy::Greedy, 1);
  EXPECT_EQ(greedy.PickOffer(v), 1);
  v.money = 25;
  EXPECT_EQ(greedy.PickOffer(v), 0);
  v.money = 10;
  EXPECT_EQ(greedy.PickOffer(v), -1);

  v.money = 60;
  bots::Chooser random(bots::Policy::Random, 3);
  std::set<int32_t> picked;
  // The random player also takes slot 2, which the greedy one passes over. Since -1 would show up
  // in the set as well, this proves that it does not decline while something is affordable.
  for (int i = 0; i < 200; ++i) picked.insert(random.PickOffer(v));
  EXPECT_EQ(picked, (std::set<int32_t>{0, 1, 2}));  // never the one it cannot pay
  EXPECT_EQ(bots::Chooser(bots::Policy::Scripted, 1).PickOffer(v), -1);
}

TEST(BotPolicyTest, OfferWorthReadsTheCardAsACarefulPlayerWould) {
  struct Case {
    const char* what;
    bots::Offer better, worse;
  };
  // Both offers of a row cost 1, so only their effects can decide. The rows fix the order of the
  // scores and not their size, which leaves the weights free to be tuned.
  const Case cases[] = {
      {"more max health beats less", {0, 1, 1, {{2, 10}}}, {0, 2, 1, {{2, 5}}}},
      {"defence beats luck point for point", {0, 1, 1, {{14, 1}}}, {0, 2, 1, {{10, 1}}}},
      {"less hunger per hour is good", {0, 1, 1, {{15, -1}}}, {0, 2, 1, {}}},
      {"a doubled defence beats nothing", {0, 1, 1, {{57, 2}}}, {0, 2, 1, {}}},
      {"anything beats no recovery", {0, 1, 1, {{10, -1}}}, StoneStomach(0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(bots::OfferWorth(c.better), bots::OfferWorth(c.worse));
  }
  // Zero or less marks an offer as not worth buying, in line with the greedy case above that has
  // 200 money and still visits instead of paying 100 for this one.
  EXPECT_LE(bots::OfferWorth(StoneStomach(0, 1)), 0);
  EXPECT_LE(bots::OfferWorth({0, 401, 1, {{21, 45}, {2, 0}}}), 0);  // a ceiling lock only caps
}

TEST(BotPolicyTest, PolicyNamesRoundTrip) {
  for (bots::Policy p : {bots::Policy::Random, bots::Policy::Greedy, bots::Policy::Scripted})
    EXPECT_EQ(bots::ParsePolicy(bots::PolicyName(p)), p);
  // Names must match in case as well.
  EXPECT_FALSE(bots::ParsePolicy("Greedy"));
  using P = bots::Policy;
  EXPECT_EQ(bots::ParsePolicies("random,greedy"), (std::vector<P>{P::Random, P::Greedy}));
  // In turn: no name at all, an empty name after the comma, a repeated policy and a wrong
  // separator. The whole list is refused, even where part of it could be read.
  for (const char* bad : {"", "random,", "greedy,greedy", "random;greedy"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(bots::ParsePolicies(bad));
  }
}

}  // namespace
