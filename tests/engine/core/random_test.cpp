// The shared random generator: repeatable per seed, ranges inside their bounds,
// and every integer of a range drawn.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/random.h"

namespace vt {
namespace {

std::vector<uint64_t> Draw(uint64_t seed, int n) {
  Random::Seed(seed);
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::NextU64());
  return out;
}

TEST(RandomTest, SameSeedSameSequence) {
  EXPECT_EQ(Draw(42, 16), Draw(42, 16));
  EXPECT_NE(Draw(42, 16), Draw(43, 16));
  Random::Seed(7);
  EXPECT_EQ(Random::seed(), 7u);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random::Seed(1);
  struct Case {
    int a, b;
  };
  const Case cases[] = {{0, 1}, {0, 100}, {-5, 5}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(c.b) - c.a)) << c.a << ".." << c.b;
  }
  // An empty or reversed range answers its lower end.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The full span of int does not overflow.
  int v = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(v, INT_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  Random::Seed(2);
  bool low_half = false, high_half = false;
  for (int i = 0; i < 10000; ++i) {
    float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
    low_half |= f < 0.5f;
    high_half |= f > 0.5f;
  }
  EXPECT_TRUE(low_half && high_half);
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
  float r = Random::Range(5.0f, 1.0f);  // reversed ends: still between them
  EXPECT_GE(r, 1.0f);
  EXPECT_LE(r, 5.0f);
}

}  // namespace
}  // namespace vt
