// DestoryAllChild: every child goes at the end of the frame, the container stays.
#include "game/core/extentions.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"

namespace {

TEST(ExtentionsTest, DestoryAllChildTakesEveryChildAtTheEndOfTheFrame) {
  vt::World::Reset();
  vt::GameObject& list = vt::GameObject::Create("bookShopItems");
  for (int i = 0; i < 4; ++i) vt::GameObject::Create("item", &list);
  vt::GameObject::Create("grandchild", list.children()[1]);

  Extentions::DestoryAllChild(list);
  EXPECT_EQ(list.children().size(), 4u) << "still there until the frame ends";
  for (vt::GameObject* child : list.children()) EXPECT_TRUE(child->destroyed());
  // A child added after the call is not part of the sweep.
  vt::GameObject& fresh = vt::GameObject::Create("fresh", &list);

  vt::Frame::Step();
  ASSERT_EQ(list.children().size(), 1u);
  EXPECT_EQ(list.children()[0], &fresh);
  EXPECT_FALSE(list.destroyed());
  EXPECT_EQ(vt::World::Instance().FindByPath("bookShopItems/grandchild"), nullptr);
  vt::World::Reset();
}

}  // namespace
