// The day banner: which tiles are locked and where the marker goes for a
// day, the reward badges, leaving by itself (also when shown again while it
// leaves), and the shard burst flying to the main panel's counter or, with
// no counter, not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "game/survival/day_indicate_data_manager.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/fx_shard_reward.h"
#include "game/town/ui_day_indicate.h"
#include "game/ui/dialog_layout.h"
#include "tests/game/services/run_panels_fixture.h"

namespace {

// A main panel with nothing but the shard counter the burst flies to.
class StubMainPanel : public UIPanelBase {
 public:
  StubMainPanel() : UIPanelBase({.popup = false, .backCloses = false}) {}
};

vt::GameObject* BuildStubMain(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    vt::GameObject& obj = vt::ui::AddElement(host, {.name = "UIPanelMain"});
    obj.AddComponent<vt::Canvas>();
    return obj;
  });
  vt::GameObject& info = vt::ui::AddElement(panel, {.name = "mainInfoPanel", .anchor = vt::ui::kTopRight,
                                                    .box = {300, 100}, .pos = {-20, -20}});
  vt::ui::AddElement(info, {.name = "shard_root", .anchor = vt::ui::kCenter, .box = {80, 80}});
  panel.AddComponent<StubMainPanel>();
  panel.SetActive(false);
  return &panel;
}

class DayIndicateTest : public RunPanelsTest {
 protected:
  void RegisterExtraTemplates() override { vt::Templates::Register("UIPanelMain", BuildStubMain, {}); }
  // Each call starts a fresh run and sets the day before the banner is shown. The one frame lets
  // the first state settle while the marker's walk and the lock's fade are still ahead, so callers
  // count their seconds from here.
  UIDayIndicate& ShowBanner(int32_t day) {
    NewRun().day_idx = day;
    ui().ShowUI(UIPanelType::UIDayIndicate);
    Frames(1);
    return *dynamic_cast<UIDayIndicate*>(ui().GetUIPanelInstance(UIPanelType::UIDayIndicate));
  }
  // Reads the lock image's active flag, not its alpha, so a lock that is still fading counts as
  // locked until it is switched off.
  static bool Locked(UIDayIndicate& banner, int i) {
    return banner.itemDayIndicators[static_cast<size_t>(i)]->img_lock->gameObject().activeSelf();
  }
  // One letter per tile from the first day to the last, 'L' for locked and '.' for open: "...LLLL"
  // means days 0 to 2 are open and 3 to 6 are locked.
  static std::string Locks(UIDayIndicate& banner) {
    std::string out;
    for (int i = 0; i < UIDayIndicate::kDays; ++i) out += Locked(banner, i) ? 'L' : '.';
    return out;
  }
  size_t Effects() { return ui().fx_root()->gameObject().children().size(); }
};

TEST_F(DayIndicateTest, PastDaysOpenTodayUnlocksAndTheMarkerWalksFromYesterday) {
  struct Case {
    int32_t day;
    const char* locksAtFirst;
    const char* locksAfter;
    int markerFrom, markerTo;
  };
  // For day 3 the tiles 0 to 2 are open at once, tile 3 opens during the showing, and the marker
  // goes from tile 2 to tile 3. Day 0 has no yesterday, so its marker starts and ends on tile 0.
  const Case cases[] = {
      {0, "LLLLLLL", ".LLLLLL", 0, 0},
      {3, "...LLLL", "....LLL", 2, 3},
      {6, "......L", ".......", 5, 6},
      {9, ".......", ".......", 6, 6},  // past the tiles (a hand-edited save): the last tile, no fault
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day index " + std::to_string(c.day));
    UIDayIndicate& banner = ShowBanner(c.day);
    EXPECT_EQ(Locks(banner), c.locksAtFirst);
    EXPECT_FLOAT_EQ(banner.rect_profile->anchoredPosition().x, banner.TileX(c.markerFrom));
    Seconds(0.35);
    // Day 9 has no tile of its own, so asking for its lock would index past the end of
    // itemDayIndicators.
    if (c.day < UIDayIndicate::kDays) {
      EXPECT_TRUE(Locked(banner, c.day)) << "today's lock fades rather than vanishing";
    }
    Seconds(0.4);
    EXPECT_EQ(Locks(banner), c.locksAfter);
    EXPECT_FLOAT_EQ(banner.rect_profile->anchoredPosition().x, banner.TileX(c.markerTo));
    EXPECT_FLOAT_EQ(banner.root->anchoredPosition().y, UIDayIndicate::kDropY);
    banner.Hide();
  }
}

TEST_F(DayIndicateTest, OnlyDaysThatBringShardsShowABadge) {
  UIDayIndicate& banner = ShowBanner(1);
  const ItemDayIndicator& first = *banner.itemDayIndicators[0];
  const ItemDayIndicator& second = *banner.itemDayIndicators[1];
  EXPECT_FALSE(first.root_reward.get()->activeSelf());
  EXPECT_TRUE(second.root_reward.get()->activeSelf());
  EXPECT_EQ(second.lbl_reward->text(), "+10");
  EXPECT_EQ(second.lbl_txt->text(), "Day 2");

  ItemDayIndicator& tile = *banner.itemDayIndicators[1];
  // The same tile showed "Day 2" and "+10" a moment ago, so this also proves that SetData clears
  // the old text and badge.
  tile.SetData(99);  // a day the week table lacks
  EXPECT_EQ(tile.lbl_txt->text(), "");
  EXPECT_FALSE(tile.root_reward.get()->activeSelf());
}

TEST_F(DayIndicateTest, TheBannerLeavesByItselfAndAShowingDuringTheLeaveStays) {
  UIDayIndicate& banner = ShowBanner(2);
  Seconds(2.2);
  EXPECT_TRUE(banner.gameObject().activeSelf());
  Seconds(0.15);
  EXPECT_FALSE(banner.gameObject().activeSelf()) << "gone 2.3 s after it came";

  ShowBanner(2);
  // The second showing comes 2.15 s into the first. Half a second later the first leave would have
  // ended at 2.3 s, so a banner still up means that leave was called off. The 2.0 s after that
  // reach 2.5 s, past the new showing's own end.
  Seconds(2.15);  // on its way out
  ui().ShowUI(UIPanelType::UIDayIndicate);
  Seconds(0.5);
  EXPECT_TRUE(banner.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(banner.root->anchoredPosition().y, UIDayIndicate::kDropY);
  Seconds(2.0);
  EXPECT_FALSE(banner.gameObject().activeSelf());
}

TEST_F(DayIndicateTest, WithReducedMotionTheBannerFadesWhereItStays) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "motion");
    vt::ui::SetReducedMotion(reduced);
    UIDayIndicate& banner = ShowBanner(3);
    Seconds(0.15);
    // Comparing the equality with the flag checks both passes in one line: with motion the banner
    // is still travelling at 0.15 s, with reduced motion it is already at its resting height.
    EXPECT_EQ(banner.root->anchoredPosition().y == UIDayIndicate::kDropY, reduced);
    Seconds(0.2);  // the banner is in; the marker's walk has just begun
    EXPECT_EQ(banner.rect_profile->anchoredPosition().x == banner.TileX(3), reduced);
    Seconds(1.8);
    EXPECT_EQ(banner.root->anchoredPosition().y == UIDayIndicate::kDropY, reduced) << "on its way out";
    Seconds(0.2);
    EXPECT_FALSE(banner.gameObject().activeSelf());
  }
}

TEST_F(DayIndicateTest, NewShardsFlyToTheMainPanelsCounterWhenThereIsOne) {
  DayIndicateDataManager& days = DayIndicateDataManager::Instance();
  SaveDataManager::Instance().globalSaveData.shards = 10;
  // The pass without a counter has to come first, because the main panel is not hidden again once
  // it has been shown.
  for (bool withCounter : {false, true}) {
    SCOPED_TRACE(withCounter ? "with the main panel" : "without it");
    if (withCounter) ui().ShowUI(UIPanelType::UIPanelMain);
    NewRun().day_idx = 1;
    // The burst is for shards beyond those already shown: 10 owned against 0 shown. Without this
    // reset the second pass would have nothing new to fly, which is what the check after the loop
    // relies on.
    DayShardRewardDataManager::Instance().showing_shard = 0;
    days.needShow = true;
    days.CheckShow();
    EXPECT_TRUE(PanelObject(UIPanelType::UIDayIndicate).activeSelf());
    Seconds(0.55);
    EXPECT_EQ(Effects(), 0u) << "the burst waits 0.6 s";
    Seconds(0.1);
    EXPECT_EQ(Effects(), withCounter ? 1u : 0u);
    Seconds(1.0);
    EXPECT_EQ(Effects(), 0u) << "the burst is gone a second after it began";
    // Brings the pass to 2.65 s, past the 2.3 s after which the banner leaves, so the next pass
    // begins with it gone.
    Seconds(1.0);
  }
  days.needShow = true;
  days.CheckShow();
  Seconds(0.7);
  EXPECT_EQ(Effects(), 0u) << "no shards beyond those shown: no burst";
}

TEST(FXShardRewardTest, ParticlesScatterToTheRingWhateverTheDraw) {
  struct Case {
    float x, y;
    vt::Vec2 offset;
  };
  const float d = FXShardReward::boom_distance;
  const float diag = d / std::sqrt(2.0f);
  // Only the direction of the draw counts: (-0.5, 0) still lands a full boom_distance to the left,
  // and (1, 1) gives d / sqrt(2) on each axis. A draw of (0, 0) has no direction to scale and goes
  // straight up instead.
  const Case cases[] = {{1, 0, {d, 0}}, {-0.5f, 0, {-d, 0}}, {1, 1, {diag, diag}}, {0, 0, {0, d}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const vt::Vec2 got = FXShardReward::ScatterOffset(c.x, c.y);
    EXPECT_NEAR(got.x, c.offset.x, 1e-3);
    EXPECT_NEAR(got.y, c.offset.y, 1e-3);
  }
}

}  // namespace
