// Generation areas: the fan rule, the tie rule of the triangle pick, the
// weighted choice of area and where the points land.
#include "game/trash/item_gen_range.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "tests/engine/scene/engine_fixture.h"

namespace {

using vt::Vec2;

// Builds areas from outlines and checks them at each stage: how an outline becomes weighted
// triangles, which triangle a given number picks, and where the random points then fall. MakeArea
// supplies the areas, while the picks by number go straight to TriangleAt and AreaIndexByWeight,
// so their edges are tested without chance. Tests that draw points seed the random generator
// first, which makes their samples repeat from run to run.
class ItemGenRangeTest : public vt::testing::EngineTest {
 protected:
  // The outline is relative to the object, so an area at (10, -5) with a corner at (3, 0) reaches
  // the world point (13, -5).
  ItemGenRange& MakeArea(Vec2 world, std::vector<Vec2> outline) {
    auto& obj = vt::GameObject::Create("area" + std::to_string(++count_));
    obj.transform().setPosition(world);
    auto& area = obj.AddComponent<ItemGenRange>();
    area.SetOutline(std::move(outline));
    return area;
  }
  int count_ = 0;
};

// Barycentric inside test with a little slack for rounding.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float total = ItemGenRange::CalculateTriangleArea(a, b, c);
  const float parts = ItemGenRange::CalculateTriangleArea(p, b, c) + ItemGenRange::CalculateTriangleArea(a, p, c) +
                      ItemGenRange::CalculateTriangleArea(a, b, p);
  return parts <= total + 1e-3f;
}

TEST_F(ItemGenRangeTest, TheOutlineIsFannedAroundItsFirstPoint) {
  // A pentagon: a 4 x 2 box with a roof point on top.
  const std::vector<Vec2> p = {{0, 0}, {4, 0}, {4, 2}, {2, 3}, {0, 2}};
  auto& area = MakeArea({0, 0}, p);
  ASSERT_EQ(area.triangles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(area.triangles[i].verts[0], p[0]);
    EXPECT_EQ(area.triangles[i].verts[1], p[i + 1]);
    EXPECT_EQ(area.triangles[i].verts[2], p[i + 2]);
  }
  EXPECT_FLOAT_EQ(area.triangles[0].weight, 4);
  EXPECT_FLOAT_EQ(area.triangles[1].weight, 4);
  EXPECT_FLOAT_EQ(area.triangles[2].weight, 2);
  EXPECT_FLOAT_EQ(area.total_weight, 10);

  // Two points leave no third corner for a triangle, so the pick has nothing to choose from.
  auto& degenerate = MakeArea({0, 0}, {{0, 0}, {1, 1}});
  EXPECT_TRUE(degenerate.triangles.empty());
  EXPECT_EQ(degenerate.GetRandomPos(), Vec2(0, 0)) << "no triangles: no crash";
}

TEST_F(ItemGenRangeTest, TheTrianglePickBreaksTiesTowardsTheEarlierTriangle) {
  // First triangle of zero area (three points on a line), then 2 and 0 and 3.
  auto& area = MakeArea({0, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 3}});
  ASSERT_EQ(area.triangles.size(), 4u);
  ASSERT_FLOAT_EQ(area.triangles[0].weight, 0);
  ASSERT_FLOAT_EQ(area.triangles[2].weight, 0);
  struct Case {
    float r;
    int index;
  };
  for (Case c : {Case{0, 0}, Case{0.001f, 1}, Case{2, 1}, Case{2.5f, 3}, Case{area.total_weight, 3}}) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(area.TriangleAt(c.r), c.index);
  }
}

TEST_F(ItemGenRangeTest, PointsLandInsideTheAreaAtItsWorldPosition) {
  const Vec2 a{0, 0}, b{3, 0}, c{0, 2};
  auto& area = MakeArea({10, -5}, {a, b, c});
  area.gameObject().transform().setLocalRotation(90);  // rotation is not applied
  vt::Random::Seed(3);
  for (int i = 0; i < 500; ++i) {
    const Vec2 p = area.GetRandomPos() - Vec2{10, -5};
    ASSERT_TRUE(Inside(p, a, b, c)) << p.x << ", " << p.y;
  }
}

TEST_F(ItemGenRangeTest, WeightsChooseTheAreaAndNeverOneOfWeightZero) {
  struct Case {
    std::vector<int32_t> weights;
    std::set<int> allowed;
  };
  const Case cases[] = {{{0, 5, 5}, {1, 2}}, {{1, 0, 0}, {0}}, {{0, 0, 7}, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.weights));
    int64_t total = 0;
    for (int32_t w : c.weights) total += w;
    std::set<int> seen;
    // Every possible r is tried. With {0, 5, 5}, 0 to 4 give area 1 and 5 to 9 give area 2; r = 0
    // must skip the weightless first area, unlike the triangle pick, where 0 takes index 0.
    for (int64_t r = 0; r < total; ++r) seen.insert(AreaIndexByWeight(c.weights, r));
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST_F(ItemGenRangeTest, TheChosenAreaPlacesThePointAndBadWeightsFailClearly) {
  // Three far-apart unit triangles: the x of the point tells the area.
  std::vector<ItemGenRange*> areas;
  for (int i = 0; i < 3; ++i) areas.push_back(&MakeArea({100.0f * i, 0}, {{0, 0}, {1, 0}, {0, 1}}));
  vt::Random::Seed(11);
  std::set<int> chosen;
  for (int i = 0; i < 200; ++i) {
    auto pos = GetItemGenPosByRangeWeight(areas, {0, 5, 5});
    ASSERT_TRUE(pos.ok()) << pos.error();
    // The areas start at x = 0, 100 and 200 and are 1 wide, so dividing by 100 and dropping the
    // fraction gives the index.
    chosen.insert(static_cast<int>(pos->x / 100));
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2}));

  // No weights, a sum of zero, a negative weight, and a fourth weight that has no area to go with
  // it.
  for (const std::vector<int32_t>& bad : {std::vector<int32_t>{}, {0, 0, 0}, {-4, 2}, {0, 0, 0, 9}}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    auto pos = GetItemGenPosByRangeWeight(areas, bad);
    ASSERT_FALSE(pos.ok());
    EXPECT_NE(pos.error().find("base_weights"), std::string::npos);
  }
}

TEST(TryPercentageTest, BoundsAlwaysAndNever) {
  vt::Random::Seed(5);
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(TryPercentage(100));
    ASSERT_TRUE(TryPercentage(110));  // e.g. 40 + a luck bonus of 70
    ASSERT_FALSE(TryPercentage(0));
    ASSERT_FALSE(TryPercentage(-3));
  }
}

}  // namespace
