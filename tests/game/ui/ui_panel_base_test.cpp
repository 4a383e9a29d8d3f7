// The game's panel base: bus handlers registered in Show live exactly as long
// as the opening, whatever ends it.
#include "game/ui/ui_panel_base.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"

namespace {

class UIPanelMoney : public UIPanelBase {
 public:
  int seen = 0;

 protected:
  void OnShow(const vt::Args&) override {
    Subscribe(GameEventType::MoneyChanged, [this](const vt::Args&) { ++seen; });
  }
};

class UIPanelBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::World::Reset();
    vt::Clock::Reset();
    bus.Init();
  }
  void TearDown() override {
    vt::World::Reset();
    bus.Init();
  }
  UIPanelMoney& Make() {
    vt::GameObject& screen = vt::ui::NewElement("Canvas", nullptr);
    vt::GameObject& obj = vt::ui::AddPanel(screen, {.name = "UIPanelMoney", .box = {600, 600}});
    return obj.AddComponent<UIPanelMoney>();
  }
  size_t Listeners() const { return bus.ListenerCount(GameEventType::MoneyChanged); }
  EventManager& bus = EventManager::Instance();
};

TEST_F(UIPanelBaseTest, SubscriptionsEndWithTheOpening) {
  UIPanelMoney& panel = Make();
  IUIPanel& asPanel = panel;  // what the panel manager holds
  asPanel.Show({});
  asPanel.Show({});  // shown again: the first opening's handler is gone
  EXPECT_EQ(Listeners(), 1u);
  bus.PostEvent(GameEventType::MoneyChanged);
  EXPECT_EQ(panel.seen, 1);

  asPanel.Hide();
  EXPECT_EQ(Listeners(), 0u);
  bus.PostEvent(GameEventType::MoneyChanged);
  EXPECT_EQ(panel.seen, 1);
  EXPECT_EQ(&asPanel.rectTransform().gameObject(), &panel.gameObject());

  // A panel torn down while shown takes its handler with it.
  asPanel.Show({});
  EXPECT_EQ(Listeners(), 1u);
  vt::World::Reset();
  EXPECT_EQ(Listeners(), 0u);
}

}  // namespace
