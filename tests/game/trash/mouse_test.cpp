// The mouse's patrol cycle, its facing, the squash that leaves the walk alone,
// and the enemy groups of the week.
#include "game/trash/mouse.h"

#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "game/trash/mouse_state_machine.h"
#include "game/trash/trash_actor_templates.h"
#include "tests/game/trash/trash_actor_fixture.h"

namespace {

using vt::Vec2;

// Runs mice through their rest and walk cycle on game time and compares state, position, facing
// and animation at chosen moments. Make builds a mouse and starts its cycle, and At then steps
// frames up to an absolute time, so a test makes its mice before the first At and asks for times
// in rising order. The group tests check that destroyed mice leave no tween behind and that the
// patrol table stays within bounds.
class MouseTest : public TrashActorTest {
 protected:
  Mouse& Make(Vec2 at, Vec2 patrol) {
    Mouse& mouse = *BuildMouseObject(root(), at, patrol).GetComponent<Mouse>();
    mouse.SetData();
    return mouse;
  }
  // Steps to game time t (seconds since the mouse was set up).
  void At(double t) {
    // The small margin keeps the rounding error of many added sixtieths from causing one frame too
    // many.
    while (elapsed_ + 1e-6 < t) {
      Frame();
      elapsed_ += 1.0 / 60.0;
    }
  }
  double elapsed_ = 0;
};

// The patrol is an offset, not an end point: from x = -1 it leads to x = 2. The 3 units take 3 s,
// so 1.5 s into the walk, at 3.5 s, the mouse is at 0.5. It turns on arrival, which is why it
// already faces left while resting at 5.2 s.
TEST_F(MouseTest, ARestOfTwoSecondsAndAWalkOfLengthOverSpeedAtEachEnd) {
  Mouse& mouse = Make({-1, -2}, {3, 0});
  ASSERT_NE(mouse.skeleton.get(), nullptr);
  struct Sample {
    double t;
    const char* state;
    float x;
    bool right;
  };
  // Cycle 2 + 3 + 2 + 3 = 10 s.
  const Sample samples[] = {
      {1.9, "Idle", -1, true},  {3.5, "Walk", 0.5f, true}, {4.9, "Walk", 1.9f, true},
      {5.2, "Idle", 2, false},  {6.9, "Idle", 2, false},   {8.5, "Walk", 0.5f, false},
      {10.2, "Idle", -1, true}, {13.5, "Walk", 0.5f, true},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.t);
    At(s.t);
    EXPECT_EQ(mouse.mouseStateMachine->fsm().activeStateName(), s.state);
    EXPECT_NEAR(mouse.transform().position().x, s.x, 0.02f);
    EXPECT_FLOAT_EQ(mouse.transform().position().y, -2);
    EXPECT_EQ(mouse.facingRight(), s.right);
    EXPECT_EQ(mouse.skeleton.get()->animation(), s.state == std::string("Idle") ? "idle" : "walk");
  }
}

TEST_F(MouseTest, ASquashDoesNotChangeThePace) {
  // Two mice with the same patrol at different heights; comparing them with each other leaves out
  // any frame rounding in the walk itself.
  Mouse& touched = Make({0, 0}, {3, 0});
  Mouse& untouched = Make({0, -3}, {3, 0});
  At(3);
  touched.OnCollid();
  At(3.2);
  EXPECT_NE(touched.transform().localScale(), Vec2(1, 1)) << "squashing";
  At(4);
  EXPECT_FLOAT_EQ(touched.transform().position().x, untouched.transform().position().x);
  EXPECT_EQ(touched.transform().localScale(), Vec2(1, 1));
}

TEST_F(MouseTest, AZeroLengthPatrolStaysPutFacingLeftAndKeepsCycling) {
  Mouse& mouse = Make({1, 1}, {0, 0});
  EXPECT_FALSE(mouse.facingRight());
  int walks = 0;
  bool was_at_start = mouse.is_at_start_pos;
  for (int i = 0; i < 60 * 9; ++i) {
    Frame();
    // The flag flips once per walk, so counting flips counts walks: near 2, 4, 6 and 8 s, with the
    // ninth second as margin.
    walks += mouse.is_at_start_pos != was_at_start;
    was_at_start = mouse.is_at_start_pos;
    ASSERT_EQ(mouse.transform().position(), Vec2(1, 1));
    ASSERT_FALSE(mouse.facingRight());
  }
  EXPECT_EQ(walks, 4) << "a walk of no length after every 2 s rest";
}

TEST_F(MouseTest, DestroyingTheGroupEndsTheWalksWithoutATrigger) {
  RegisterTrashActorTemplates();
  vt::GameObject* group = vt::Templates::Build(TrashActors::EnemyGroupKey(6), &root());
  ASSERT_NE(group, nullptr);
  auto mice = group->GetComponentsInChildren<Mouse>();
  for (Mouse* m : mice) m->SetData();
  ASSERT_EQ(mice.size(), 4u);
  // Past the first 2 s rest, so the walks are under way when the group goes.
  At(3);
  ASSERT_GT(vt::Tweens::count(), 0u) << "walking";
  vt::GameObject::Destroy(*group);
  Frame();
  // The count covers all running tweens, so anything else animating in this scene would fail it
  // too.
  EXPECT_EQ(vt::Tweens::count(), 0u) << "no walk outlives its mouse";
}

TEST(EnemyGroupTest, MiceGrowThroughTheWeekAndPatrolInsideTheFloor) {
  const size_t expected[] = {1, 1, 2, 2, 3, 3, 4, 4};
  for (int day = 0; day < TrashActors::kEnemyGroupDays; ++day) {
    SCOPED_TRACE(day);
    const auto& patrols = TrashActors::EnemyGroupPatrols(day);
    EXPECT_EQ(patrols.size(), expected[day]);
    for (const auto& p : patrols) {
      // Both ends are checked, which covers a straight walk between them as well.
      for (Vec2 end : {p.start, p.start + p.offset}) {
        EXPECT_TRUE(end.x >= -3 && end.x <= 3 && end.y >= -4 && end.y <= 1) << end.x << ", " << end.y;
      }
    }
  }
}

}  // namespace
