// The trash-bin scene's visit: its timeline of waves, the end by time with
// the summary's write-back, and the paths that skip the summary (a death in
// the last hour, a win through the visit's six hours), the found bags.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/time/routines.h"
#include "engine/ui/label.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/trash_bin_data_manager.h"
#include "game/trash/trash_bin_view.h"
#include "game/trash/ui_panel_trash_bin.h"
#include "tests/game/trash/trash_fixture.h"

namespace {

SaveData& ViewRun() { return *SaveDataManager::Instance().data; }

// A visit of 20 seconds: no stamina.
void TwentySeconds() { ViewRun().playerStatus.stamina = 0; }

}  // namespace

TEST_F(TrashSceneTest, TwentySecondVisitPlacesOneWaveAndEndsWithAnEmptyBin) {
  TwentySeconds();
  ASSERT_EQ(GameDataManager::Instance().GetTrashingDuration(), 20);
  StartVisit();
  const int initial = CountItems();
  EXPECT_GT(initial, 0) << "the initial population is placed at once";
  EXPECT_EQ(CountUnderItemRoot(TrashBinView::ASSET_GEN_INDICATOR), 0);

  struct Moment {
    double at;             // seconds of the visit
    bool indicators;       // spawn indicators showing
    bool more_than_start;  // items beyond the initial population
  };
  const Moment moments[] = {
      {7.9, false, false},  {8.1, true, false},  {9.9, true, false},
      {10.1, false, true},  {17.9, false, true}, {18.1, true, true},
  };
  double now = 0;
  int after_wave = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    Seconds(m.at - now);
    now = m.at;
    EXPECT_EQ(CountUnderItemRoot(TrashBinView::ASSET_GEN_INDICATOR) > 0, m.indicators);
    EXPECT_EQ(CountItems() > initial, m.more_than_start);
    if (m.at == 17.9) after_wave = CountItems();
  }
  // The second wave was announced at 18 s; the end at 20 s comes first.
  Seconds(20.1 - now);
  EXPECT_TRUE(view->ended);
  EXPECT_EQ(CountItems(), 0);
  EXPECT_EQ(CountUnderItemRoot(TrashBinView::ASSET_GEN_INDICATOR), 0);
  Seconds(2.5);
  EXPECT_EQ(CountItems(), 0) << "the announced wave never places its " << after_wave << "+ items";
}

TEST_F(TrashSceneTest, TimeUpWritesTheVisitBackAfterTheLastHour) {
  TwentySeconds();
  ViewRun().time_hour = 6;
  ViewRun().playerStatus.satiety = 80;
  Record({GameEventType::TrashsingHourPass, GameEventType::HourPass});
  StartVisit();
  TrashBinDataManager& visit = TrashBinDataManager::Instance();
  Seconds(10);
  visit.collected_items[1] += 2;  // two bread crusts brought back
  Seconds(10.1);
  const int32_t per_hour = GameDataManager::Instance().GetSatietyLoseByTimePass(1);
  EXPECT_EQ(CountPosted(GameEventType::TrashsingHourPass), 6);
  // The summary copied the visit's values after the sixth hour was applied.
  EXPECT_EQ(ViewRun().playerStatus.satiety, 80 - 6 * per_hour);
  EXPECT_EQ(ViewRun().playerStatus.hp, visit.cur_hp);
  EXPECT_EQ(ViewRun().time_hour, 12);
  EXPECT_EQ(ViewRun().bag_data[1], 2);
  // The panel stays at 0 behind the totals until they are closed.
  Seconds(0.5);
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_EQ(view->gameObject().Find("item_root")->children().size(), 0u);
  Tap("UIPanelSummaryTotalGet/tran_root/btn_close");
  Seconds(0.5);
  EXPECT_FALSE(view->gameObject().activeSelf()) << "closing the totals leaves the bin";
  EXPECT_FALSE(Showing("UIPanelTrashBin"));
}

TEST_F(TrashSceneTest, DeathFromTheLastHourSkipsTheSummary) {
  TwentySeconds();
  ViewRun().time_hour = 6;
  const int32_t per_hour = GameDataManager::Instance().GetSatietyLoseByTimePass(1);
  ASSERT_GT(per_hour, 0);
  // Enough for five hours: the sixth, at the end, empties it.
  ViewRun().playerStatus.satiety = 6 * per_hour;
  Record({GameEventType::GameOver});
  UIPanelTrashBin& panel = StartVisit();
  TrashBinDataManager::Instance().collected_items[1] = 3;
  Seconds(19.9);
  EXPECT_EQ(CountPosted(GameEventType::GameOver), 0);
  Seconds(0.2);
  EXPECT_EQ(CountPosted(GameEventType::GameOver), 1);
  EXPECT_TRUE(ViewRun().dead);
  EXPECT_EQ(ViewRun().time_hour, 6) << "no summary: the six hours are not spent";
  EXPECT_EQ(ViewRun().playerStatus.satiety, 6 * per_hour) << "nothing written back";
  EXPECT_EQ(ViewRun().bag_data.count(1), 0u);
  EXPECT_FALSE(panel.shown());
  EXPECT_TRUE(view->gameObject().activeSelf()) << "the bin stays behind the game-over panel";
  EXPECT_EQ(CountItems(), 0);
}

TEST_F(TrashSceneTest, WinThroughTheVisitsHoursSkipsTheSummary) {
  TwentySeconds();
  // The last day's small hours: the visit's six hours reach 06:00 of day 7.
  ViewRun().day_idx = 6;
  ViewRun().time_hour = 0;
  Record({GameEventType::Win});
  UIPanelTrashBin& panel = StartVisit();
  Seconds(10);
  TrashBinDataManager::Instance().collected_items[1] = 2;
  Seconds(10.1);
  EXPECT_EQ(CountPosted(GameEventType::Win), 1);
  EXPECT_EQ(ViewRun().bag_data.count(1), 0u) << "the visit's items do not reach the bag";
  EXPECT_FALSE(panel.shown());
  EXPECT_FALSE(vt::Routines::IsRunning(view->delay_end_cor));
}

TEST_F(TrashSceneTest, TwoFoundBagsAreEachClaimedAndNeverReachTheBag) {
  TwentySeconds();
  Record({GameEventType::SummaryItemClaimed});
  UIPanelTrashBin& panel = StartVisit();
  TrashBinDataManager& visit = TrashBinDataManager::Instance();
  Seconds(5);
  for (int i = 0; i < 2; ++i) {
    visit.collected_items[6] += 1;
    EventManager::Instance().PostEvent(GameEventType::BagCollected);
  }
  visit.collected_items[20] = 1;
  EXPECT_EQ(panel.bag_cnt, 2);
  Seconds(15.1);
  // One keep-or-sell panel per bag, one after the other; each answer lowers
  // the panel's bag count.
  const int32_t money = ViewRun().money;
  const char* answers[] = {"UIPanelSummary/tran_root/btn_get", "UIPanelSummary/tran_root/btn_recycle"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(answers[i]);
    Seconds(0.5);
    EXPECT_EQ(CountPosted(GameEventType::SummaryItemClaimed), i);
    Tap(answers[i]);
    Seconds(1.5);
    EXPECT_EQ(CountPosted(GameEventType::SummaryItemClaimed), i + 1);
    EXPECT_EQ(panel.bag_cnt, 1 - i);
  }
  EXPECT_GT(ViewRun().money, money) << "the second good was sold";
  EXPECT_EQ(ViewRun().bag_data.count(6), 0u);
  EXPECT_EQ(ViewRun().bag_data[20], 1);
  EXPECT_EQ(visit.collected_items.count(6), 0u);
  EXPECT_TRUE(Showing("UIPanelSummaryTotalGet"));
  Tap("UIPanelSummaryTotalGet/tran_root/btn_close");
  Seconds(0.5);
  EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(TrashSceneTest, ANewVisitAfterAnAbortStartsWithAFreshBin) {
  TwentySeconds();
  StartVisit();
  Seconds(3);
  EventManager::Instance().PostEvent(GameEventType::GameOver, {std::any(DeathReason::CollidEnemy)});
  Frames(1);
  EXPECT_EQ(CountItems(), 0);
  ViewRun().dead = false;
  EventManager::Instance().PostEvent(GameEventType::Revive);
  EXPECT_FALSE(view->gameObject().activeSelf());
  StartVisit();
  EXPECT_FALSE(view->ended);
  EXPECT_GT(CountItems(), 0);
  EXPECT_TRUE(vt::Routines::IsRunning(view->delay_end_cor));
}
