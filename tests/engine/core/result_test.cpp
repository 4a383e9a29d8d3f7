/*
 * Checks that a result holds either a value or an error message, using two small helpers that fail
 * on demand, and that reading the side it does not hold ends the process.
 */
#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

vt::Result<int> ParsePositive(int n) {
  if (n <= 0) return vt::Fail("scores.tsv:3: column 2: not a positive number");
  return n;
}

vt::Result<> Check(bool good) {
  if (!good) return vt::Fail("profile.json: field lang: unknown language");
  return vt::Ok();
}

TEST(Result, CarriesTheValueOrTheMessage) {
  auto good = ParsePositive(7);
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 7);
  EXPECT_EQ(good.value_or(-1), 7);

  // Zero is the boundary: n <= 0 fails, so value_or below gives its fallback, -1.
  auto bad = ParsePositive(0);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "scores.tsv:3: column 2: not a positive number");
  EXPECT_EQ(bad.value_or(-1), -1);

  // An error passes on to a caller whose value type differs.
  vt::Result<std::string> passed = bad.error_only();
  EXPECT_EQ(passed.error(), bad.error());

  EXPECT_TRUE(Check(true).ok());
  EXPECT_EQ(Check(false).error(), "profile.json: field lang: unknown language");
}

TEST(Result, HoldsMoveOnlyValues) {
  vt::Result<std::unique_ptr<int>> r = std::make_unique<int>(3);
  // A unique_ptr cannot be copied, so std::move lets value() hand the pointer over.
  std::unique_ptr<int> taken = std::move(r).value();
  EXPECT_EQ(*taken, 3);
}

TEST(ResultDeathTest, ReadingTheWrongSideAborts) {
  // A death test runs its statement in a child process, so the abort does not end the test run.
  EXPECT_DEATH((void)ParsePositive(0).value(), "");
  EXPECT_DEATH((void)ParsePositive(1).error(), "");
}

}  // namespace
