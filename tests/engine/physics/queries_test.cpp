// Ray casts (layer mask, maximum distance, starting inside, zero direction)
// and point queries, including concave outlines and layer names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/scene/engine_fixture.h"

namespace vt {
namespace {

class QueriesTest : public testing::EngineTest {
 protected:
  GameObject& Box(const std::string& name, Vec2 at, std::string_view layer = "Default") {
    GameObject& obj = GameObject::Create(name);
    obj.transform().setPosition(at);
    obj.setLayer(Layers::Index(layer));
    obj.AddComponent<BoxCollider>(Vec2{1, 1});
    return obj;
  }
};

TEST_F(QueriesTest, RaycastHonoursMaskDistanceAndStartInside) {
  // Along +x: a "Wall" box at x = 3 (faces at 2.5 and 3.5), a "NoCollid"
  // building at x = 6 (face at 5.5).
  Box("wall", {3, 0}, "Wall");
  Box("building", {6, 0}, "NoCollid");
  uint32_t both = Layers::Mask({"Wall", "NoCollid"});
  uint32_t buildings = Layers::Mask({"NoCollid"});

  struct Case {
    Vec2 origin;
    Vec2 dir;
    float max;
    uint32_t mask;
    const char* hit;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, 100, both, "wall", 2.5f},
      {{0, 0}, {5, 0}, 100, both, "wall", 2.5f},           // direction length does not matter
      {{0, 0}, {1, 0}, 100, buildings, "building", 5.5f},  // the wall is not in the mask
      {{0, 0}, {1, 0}, 5, buildings, nullptr, 0},          // the building is beyond reach
      {{0, 0}, {-1, 0}, 100, both, nullptr, 0},            // wrong way
      {{0, 0.6f}, {1, 0}, 100, both, nullptr, 0},          // passes above both
      {{6.2f, 0}, {1, 0}, 100, both, "building", 0},       // starts inside
      {{6.2f, 0.1f}, {0, 0}, 100, buildings, "building", 0},  // zero direction: the point under the origin
      {{6.2f, 0.1f}, {0, 0}, 100, Layers::Mask({"Wall"}), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("from ") + std::to_string(c.origin.x) + " max " + std::to_string(c.max));
    RaycastHit hit = Physics::Raycast(c.origin, c.dir, c.max, c.mask);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);  // polygons carry a 0.01 skin
  }
}

TEST_F(QueriesTest, RaycastSeesWhereObjectsAreNowAndReturnsNearestFirst) {
  GameObject& a = Box("a", {10, 0});
  Box("b", {4, 0});
  a.transform().setPosition({2, 0});  // moved after the last physics step (there was none)
  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0}, {1, 0}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "a");
  EXPECT_NEAR(all[0].point.x, 1.5f, 0.02f);
  EXPECT_NEAR(all[0].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(all[1].collider->gameObject().name(), "b");

  a.SetActive(false);
  EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 100).collider->gameObject().name(), "b");
}

TEST_F(QueriesTest, PointQueriesFollowConcaveOutlinesAndPreferTheLatest) {
  // A "U": the notch between the arms is outside the shape.
  GameObject& u = GameObject::Create("u");
  u.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_EQ(Physics::OverlapPoint({0.5f, 2.5f}), u.GetComponent<Collider>());
  EXPECT_EQ(Physics::OverlapPoint({2.5f, 2.5f}), u.GetComponent<Collider>());
  EXPECT_EQ(Physics::OverlapPoint({1.5f, 2.0f}), nullptr);

  // A ray down the notch meets the bottom bar at y = 1.
  RaycastHit down = Physics::Raycast({1.5f, 5}, {0, -1}, 100);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down.distance, 4.0f, 0.02f);

  // A round outline of twelve points is more than one Box2D polygon holds.
  std::vector<Vec2> round;
  for (int i = 0; i < 12; ++i) round.push_back(Vec2{2, 0}.rotated(30.0f * i));
  GameObject& disc = GameObject::Create("disc");
  disc.transform().setPosition({10, 0});
  disc.AddComponent<PolygonCollider>(round);
  EXPECT_EQ(Physics::OverlapPoint({11.8f, 0}), disc.GetComponent<Collider>());
  EXPECT_EQ(Physics::OverlapPoint({8.5f, 0.5f}), disc.GetComponent<Collider>());
  EXPECT_EQ(Physics::OverlapPoint({11.8f, 1.2f}), nullptr);

  GameObject& top = Box("top", {0.5f, 2.5f});
  EXPECT_EQ(Physics::OverlapPoint({0.5f, 2.5f}), top.GetComponent<Collider>());
  EXPECT_EQ(Physics::OverlapPointAll({0.5f, 2.5f}).size(), 2u);
}

TEST_F(QueriesTest, LayerNamesAreStable) {
  int a = Layers::Index("QueriesTestA");
  EXPECT_EQ(Layers::Index("QueriesTestA"), a);
  EXPECT_EQ(Layers::Name(a), "QueriesTestA");
  EXPECT_EQ(Layers::Index("Default"), 0);
  EXPECT_EQ(Layers::Mask({"Default", "QueriesTestA"}), 1u | (1u << a));
  EXPECT_EQ(Layers::Index(""), -1);
}

}  // namespace
}  // namespace vt
