// The Wilson interval of the balance report's win rates.
#include "game/bots/bot_stats.h"

#include <gtest/gtest.h>

namespace {

// Ten wins of ten still leave room for doubt, 0.7225 to 1, where an interval built on the sample's
// own spread would shrink to a point. No runs at all must give the full range and not divide by
// zero.
TEST(WilsonTest, MatchesTheScoreIntervalAndStaysInsideTheRange) {
  struct Case {
    int64_t wins, runs;
    double low, high;
  };
  // Reference values of the 95 % score interval (z = 1.96).
  const Case cases[] = {
      {0, 10, 0.0, 0.2775},   {10, 10, 0.7225, 1.0},  {5, 10, 0.2366, 0.7634},
      {50, 100, 0.4038, 0.5962}, {1, 1000, 0.0002, 0.0057}, {0, 0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.runs));
    bots::Interval ci = bots::Wilson(c.wins, c.runs);
    EXPECT_NEAR(ci.low, c.low, 5e-4);
    EXPECT_NEAR(ci.high, c.high, 5e-4);
    EXPECT_LE(0.0, ci.low);
    EXPECT_LE(ci.high, 1.0);
  }
}

TEST(WilsonTest, NarrowsAsTheBatchGrows) {
  double last = 1;
  // These sizes keep the rate at exactly 0.3, from 3 of 10 to 3000 of 10000, so only the batch
  // size varies.
  for (int64_t runs : {10, 100, 1000, 10000}) {
    bots::Interval ci = bots::Wilson(runs * 3 / 10, runs);
    EXPECT_LT(ci.high - ci.low, last) << runs;
    EXPECT_LT(ci.low, 0.3);
    EXPECT_GT(ci.high, 0.3);
    last = ci.high - ci.low;
  }
}

}  // namespace
