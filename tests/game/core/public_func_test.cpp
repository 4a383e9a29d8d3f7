// The weighted pick, the percentage roll and the shared colours' rich-text forms.
#include "game/core/public_func.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "game/core/const.h"

namespace {

// Checks the weighted pick and the percentage roll by their edge cases and by counting long runs,
// and the colour helper by exact strings. The runs seed the generator first, so they repeat the
// same draws and a count outside its band points to changed code, not bad luck.
struct Offer {
  int id = 0;
  int weight = 0;
  bool operator==(const Offer&) const = default;
};

TEST(GetByWeightTest, NeverPicksWeightZeroAndFollowsTheWeights) {
  vt::Random::Seed(1234);
  std::vector<Offer> offers = {{1, 0}, {2, 1}, {3, 0}, {4, 3}, {5, 0}};
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) counts[PublicFunc::GetByWeight(offers, [](const Offer& o) { return o.weight; }).id]++;
  // The map gains a key only when an id is drawn, so a sum of zero means that ids 1, 3 and 5 never
  // came up.
  EXPECT_EQ(counts.count(1) + counts.count(3) + counts.count(5), 0u);
  // 1 : 3 over 4000 draws; a loose band that only a broken walk would leave.
  EXPECT_GT(counts[2], 800);
  EXPECT_LT(counts[2], 1200);
  EXPECT_EQ(counts[2] + counts[4], 4000);
}

TEST(GetByWeightTest, EmptyOrAllZeroGivesTheEmptyValue) {
  std::vector<int> none;
  EXPECT_EQ(PublicFunc::GetByWeight(none, [](int) { return 1; }), 0);
  // None of the ids is 0, so a 0 returned below can only be the value-initialised int and not a
  // pick.
  std::vector<int> ids = {7, 8, 9};
  EXPECT_EQ(PublicFunc::GetByWeight(ids, [](int) { return 0; }), 0);
  std::vector<std::optional<int>> maybe = {5, 6};
  EXPECT_EQ(PublicFunc::GetByWeight(maybe, [](const std::optional<int>&) { return 0; }), std::nullopt);
  // A single positive weight is always the answer.
  EXPECT_EQ(PublicFunc::GetByWeight(ids, [](int id) { return id == 8 ? 5 : 0; }), 8);
}

TEST(Percent100Test, Bounds) {
  vt::Random::Seed(99);
  int hitsAt50 = 0;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(PublicFunc::Percent100(0));
    EXPECT_FALSE(PublicFunc::Percent100(-5));
    EXPECT_TRUE(PublicFunc::Percent100(100));
    EXPECT_TRUE(PublicFunc::Percent100(250));
    hitsAt50 += PublicFunc::Percent100(50) ? 1 : 0;
  }
  EXPECT_GT(hitsAt50, 850);
  EXPECT_LT(hitsAt50, 1150);
}

TEST(ConstTest, RichTextHexRoundsEachChannel) {
  EXPECT_EQ(Const::ToHex(Const::UNI_BLACK), "323232");
  EXPECT_EQ(Const::ToHex(Const::UNI_RED), "F41C1C");
  EXPECT_EQ(Const::ToHex(Const::UNI_LIGHT_BLACK), "959595");
  // The blue channel is zero and still takes two digits; a dropped zero would leave the colour tag
  // short.
  EXPECT_EQ(Const::ToHex(Const::UNI_DARK_GREEN), "1F9000");
  EXPECT_EQ(Const::Colored(Const::UNI_RED, "12"), "<color=#F41C1C>12</color>");
}

}  // namespace
