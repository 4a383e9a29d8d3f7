// The game-over panel on screen: the reward way of the table decides which
// mark the revive button wears, a share revives at once whatever becomes of
// it, a way the panel does not know does nothing, and a run that revived
// already is offered only the restart.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/end_panel_templates.h"
#include "game/town/ui_panel_game_over.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

class GameOverScreenTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterBagAndEndPanelTemplates();
    SaveDataManager& saves = SaveDataManager::Instance();
    saves.CreateNewRoundData(1);
    saves.data->day_idx = 2;
    saves.data->dead = true;
    saves.data->playerStatus.satiety = 0;
  }
  UIPanelGameOver& OpenGameOver() {
    return Open<UIPanelGameOver>(UIPanelGameOver::kTemplate, {std::any(DeathReason::Starving)});
  }
  static void SetWay(GetRewardWay way) {
    IARewardCfgMgr::Instance().mDict[UIPanelGameOver::IA_ID].type = static_cast<int32_t>(way);
  }
};

TEST_F(GameOverScreenTest, TheRewardWayPicksTheMarkAndAShareRevivesAtOnce) {
  struct Case {
    GetRewardWay way;
    bool ad, share, revives;
  };
  const Case cases[] = {
      {GetRewardWay::Share, false, true, true},
      {GetRewardWay::None, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    SaveDataManager::Instance().data->revived = false;
    SaveDataManager::Instance().data->dead = true;
    SetWay(c.way);
    UIPanelGameOver& panel = OpenGameOver();
    EXPECT_EQ(panel.lbl_revive_reward->text(), "Revive and get 600 coins");
    EXPECT_EQ(panel.ad_root.get()->activeSelf(), c.ad);
    EXPECT_EQ(panel.share_root.get()->activeSelf(), c.share);
    Tap(panel.gameObject(), "tran_root/btn_revive");
    Seconds(0.5);
    EXPECT_EQ(SaveDataManager::Instance().data->revived, c.revives);
    EXPECT_EQ(panel.shown(), !c.revives);
    panel.Hide();
    Seconds(0.5);
  }
}

TEST_F(GameOverScreenTest, NamesTheCauseAndTheDayTheClockTurnedTo) {
  UIPanelGameOver& panel = OpenGameOver();
  EXPECT_EQ(panel.lbl_desc->text(), Const::Colored(Const::UNI_RED, "Day 3") + ": you were undone by " +
                                        Const::Colored(Const::UNI_RED, "hunger") + ".");
  // The sleep that starved the player turns the day after the death.
  SaveDataManager::Instance().data->day_idx = 3;
  EventManager::Instance().PostEvent(GameEventType::DayPass);
  EXPECT_EQ(panel.lbl_desc->text().substr(0, 28), Const::Colored(Const::UNI_RED, "Day 4"));
  // Closed, it no longer follows the clock.
  panel.Hide();
  SaveDataManager::Instance().data->day_idx = 4;
  EventManager::Instance().PostEvent(GameEventType::DayPass);
  EXPECT_EQ(panel.lbl_desc->text().substr(0, 28), Const::Colored(Const::UNI_RED, "Day 4"));
}

TEST_F(GameOverScreenTest, ARunThatRevivedIsOfferedOnlyTheRestart) {
  SaveDataManager::Instance().data->revived = true;
  UIPanelGameOver& panel = OpenGameOver();
  EXPECT_FALSE(panel.btn_revive->gameObject().activeSelf());
  EXPECT_TRUE(panel.btn_restart->gameObject().activeInHierarchy());
  EXPECT_TRUE(Lint().empty());
}

}  // namespace
