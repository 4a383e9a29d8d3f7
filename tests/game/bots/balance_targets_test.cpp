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
    bool judged = true;
  };
  const Expected expected[] = {
      {"greedy wins 30–60 % with character 1", "40.0 % (16.8 % – 68.7 %, 10 runs)", true},
      {"random wins under 5 % (all characters)", "3.3 % (0.6 % – 16.7 %, 30 runs)", true},
      {"greedy character 2 within ±15 points of character 1", "10.0 % (1.8 % – 40.4 %, 10 runs), -30.0 points", false},
      // 205 would be played again on the same seeds, and without those runs
      // its +72 points among buyers decide nothing.
      {"no greedy purchase raises the win rate by more than 20 points",
       "not measured: no same-seed runs never buying an item", false, false},
  };
  ASSERT_EQ(targets.size(), std::size(expected));
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(targets[i].what, expected[i].what);
    EXPECT_EQ(targets[i].measured, expected[i].measured);
    EXPECT_EQ(targets[i].met, expected[i].met);
    EXPECT_EQ(targets[i].judged, expected[i].judged);
  }
}

// Greedy character 1 wins 10 of 20. Item 305 goes to the ten winners only
// (+100 points among buyers), 306 to 15 runs (5 of them winners), 101 to
// three. Character 2 wins 10 of 20 and buys neither.
std::vector<bots::RunResult> LiftBatch() {
  std::vector<bots::RunResult> runs;
  for (int i = 0; i < 20; ++i) {
    std::vector<int32_t> bought;
    if (i < 10) bought.push_back(305);
    if (i < 5 || i >= 10) bought.push_back(306);
    if (i < 3) bought.push_back(101);
    runs.push_back(TargetsRun("greedy", 1, i < 10, bought));
  }
  for (int i = 0; i < 20; ++i) runs.push_back(TargetsRun("greedy", 2, i < 10));
  return runs;
}

// The same seeds never buying `item`: character 1 wins `wins` of 20,
// character 2 still 10 of 20.
bots::NeverBuyBatch NeverBuying(int32_t item, int wins) {
  bots::NeverBuyBatch batch{item, {}};
  for (int i = 0; i < 20; ++i) batch.runs.push_back(TargetsRun("greedy", 1, i < wins));
  for (int i = 0; i < 20; ++i) batch.runs.push_back(TargetsRun("greedy", 2, i < 10));
  return batch;
}

TEST(BalanceTargetsTest, ThePurchaseTargetIsJudgedOnTheSameSeedsNeverBuying) {
  const std::vector<bots::RunResult> runs = LiftBatch();
  // The bought/not-bought comparison ranks 305 first (+100) and 306 next
  // (-66.7); 101 is bought too rarely to be a candidate.
  EXPECT_EQ(bots::LiftCandidates(runs, 3), (std::vector<int32_t>{305, 306}));
  EXPECT_EQ(bots::LiftCandidates(runs, 1), (std::vector<int32_t>{305}));
  struct Case {
    const char* what;
    std::vector<bots::NeverBuyBatch> batches;
    const char* measured;
    bool met;
  };
  const Case cases[] = {
      {"a big lift among buyers, a small one on the same seeds", {NeverBuying(305, 9)},
       "largest: item 305, character 1, 50.0 % against 45.0 % never buying it, +5.0 points (1 item played again on "
       "the same seeds)",
       true},
      {"25 points on the same seeds", {NeverBuying(305, 9), NeverBuying(306, 5)},
       "largest: item 306, character 1, 50.0 % against 25.0 % never buying it, +25.0 points (2 items played again "
       "on the same seeds)",
       false},
      {"a big lift of an item bought in three runs is not judged", {NeverBuying(101, 0)},
       "no item bought in 10+ runs of a character (1 item played again on the same seeds)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<bots::Target> targets = bots::JudgeTargets(runs, c.batches);
    ASSERT_FALSE(targets.empty());
    const bots::Target& purchase = targets.back();
    EXPECT_EQ(purchase.what, "no greedy purchase raises the win rate by more than 20 points");
    EXPECT_EQ(purchase.measured, c.measured);
    EXPECT_EQ(purchase.met, c.met);
    EXPECT_TRUE(purchase.judged);
  }
  // Character 2 never bought 306: its rows are shown but not judged.
  const std::vector<bots::SameSeedLift> lifts = bots::SameSeedLifts(runs, {NeverBuying(306, 5)});
  ASSERT_EQ(lifts.size(), 2u);
  EXPECT_EQ(lifts[0].bought, 15);
  EXPECT_TRUE(lifts[0].judged());
  EXPECT_EQ(lifts[1].character, 2);
  EXPECT_EQ(lifts[1].bought, 0);
  EXPECT_FALSE(lifts[1].judged());
}

TEST(BalanceTargetsTest, TargetsWithoutTheirRunsAreLeftOut) {
  EXPECT_TRUE(bots::JudgeTargets({TargetsRun("scripted", 1, true)}).empty());
  // Greedy runs of character 3 alone: only the purchase target applies.
  const std::vector<bots::Target> targets = bots::JudgeTargets({TargetsRun("greedy", 3, false, {104})});
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_TRUE(targets[0].met);
}

}  // namespace
