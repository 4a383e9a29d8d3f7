// The balance targets and the purchases' effect on the win rate, on a small
// batch whose figures are worked out by hand.
#include "game/bots/balance_targets.h"

#include <gtest/gtest.h>

namespace {

bots::RunResult TargetsRun(const char* policy, int32_t character, bool won, std::vector<int32_t> bought = {}) {
  bots::RunResult r;
  r.policy = policy;
  r.character = character;
  r.won = won;
  r.finished = true;
  r.bought = std::move(bought);
  return r;
}

// Greedy: character 1 wins 4 of 10, character 2 1 of 10. Every greedy run
// buys 108; 205 goes to the five winners and five of the losers; 101 to
// three runs only. Random wins 1 of 30.
std::vector<bots::RunResult> TargetsBatch() {
  std::vector<bots::RunResult> runs;
  int losersWith205 = 0;
  for (int32_t character : {1, 2})
    for (int i = 0; i < 10; ++i) {
      const bool won = i < (character == 1 ? 4 : 1);
      std::vector<int32_t> bought{108};
      if (won || losersWith205 < 5) bought.push_back(205);
      if (!won && bought.size() == 2) ++losersWith205;
      if (character == 2 && i >= 7) bought.push_back(101);
      runs.push_back(TargetsRun("greedy", character, won, bought));
    }
  for (int i = 0; i < 30; ++i) runs.push_back(TargetsRun("random", 1 + i % 4, i == 0));
  return runs;
}

TEST(BalanceTargetsTest, EachPurchaseSplitsTheRunsIntoBuyersAndTheRest) {
  const std::vector<bots::RunResult> runs = TargetsBatch();
  std::vector<const bots::RunResult*> greedy;
  for (const bots::RunResult& r : runs)
    if (r.policy == "greedy") greedy.push_back(&r);
  const std::vector<bots::PurchaseEffect> effects = bots::PurchaseEffects(greedy);
  ASSERT_EQ(effects.size(), 3u);
  struct Expected {
    int32_t id;
    int64_t withRuns, withWins, withoutRuns, withoutWins;
    double lift;
    bool judged;
  };
  // 205 within character 1: 4 of 9 buyers won, the one other lost; within
  // character 2: its one buyer won, none of the nine others. Each weighs
  // 9·1/10, so the lift is the plain mean of 44.4 and 100 points, where the
  // pooled rates (50 % against 0 %) would say 50.
  const Expected expected[] = {{101, 3, 0, 17, 5, -14.29, false},  // character 2 only: 0/3 against 1/7
                               {108, 20, 5, 0, 0, 0, false},       // nobody passed it by
                               {205, 10, 5, 10, 0, 72.22, true}};
  for (size_t i = 0; i < effects.size(); ++i) {
    const bots::PurchaseEffect& e = effects[i];
    const Expected& x = expected[i];
    SCOPED_TRACE(x.id);
    EXPECT_EQ(e.id, x.id);
    EXPECT_EQ(e.with.runs, x.withRuns);
    EXPECT_EQ(e.with.wins, x.withWins);
    EXPECT_EQ(e.without.runs, x.withoutRuns);
    EXPECT_EQ(e.without.wins, x.withoutWins);
    EXPECT_NEAR(e.lift, x.lift, 0.01);
    EXPECT_EQ(e.judged(), x.judged);
  }
}

TEST(BalanceTargetsTest, EachTargetIsJudgedOnItsOwnRuns) {
  const std::vector<bots::Target> targets = bots::JudgeTargets(TargetsBatch());
  struct Expected {
    const char* what;
    const char* measured;
    bool met;
  };
  const Expected expected[] = {
      {"greedy wins 30–60 % with character 1", "40.0 % (16.8 % – 68.7 %, 10 runs)", true},
      {"random wins under 5 % (all characters)", "3.3 % (0.6 % – 16.7 %, 30 runs)", true},
      {"greedy character 2 within ±15 points of character 1", "10.0 % (1.8 % – 40.4 %, 10 runs), -30.0 points", false},
      {"no greedy purchase raises the win rate by more than 20 points",
       "largest: item 205, +72.2 points (1 items judged)", false},
  };
  ASSERT_EQ(targets.size(), std::size(expected));
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(targets[i].what, expected[i].what);
    EXPECT_EQ(targets[i].measured, expected[i].measured);
    EXPECT_EQ(targets[i].met, expected[i].met);
  }
}

TEST(BalanceTargetsTest, TargetsWithoutTheirRunsAreLeftOut) {
  EXPECT_TRUE(bots::JudgeTargets({TargetsRun("scripted", 1, true)}).empty());
  // Greedy runs of character 3 alone: only the purchase target applies.
  const std::vector<bots::Target> targets = bots::JudgeTargets({TargetsRun("greedy", 3, false, {104})});
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_TRUE(targets[0].met);
}

}  // namespace
