// The main panel: what follows the bus and only while shown, the shard
// counter that must finish even when the panel is deactivated for a bin (and
// stop with the panel object), the settings button and the lent money block,
// folding and expanding with the rows' own listener, the pages, and the tip
// bubble's place and fit.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/time/routines.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/survival/day_shard_reward_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/attr_item.h"
#include "game/town/main_info_attr_pages.h"
#include "game/town/main_info_panel.h"
#include "game/town/main_panel_texts.h"
#include "game/town/ui_panel_main.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

class UIPanelMainTest : public DialogTest {
 protected:
  // The template has to be registered before OpenMain can build it, and the run has to exist
  // before the panel is shown, because the panel displays the run's values. The 10 shards already
  // shown are the counter's starting figure.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterUIPanelMainTemplate();
    SaveDataManager::Instance().CreateNewRoundData(1);
    DayShardRewardDataManager::Instance().showing_shard = 10;
  }
  // The shard manager is a singleton that outlives the test, so its count is put back to 0 for
  // whichever test runs next.
  void TearDown() override {
    DayShardRewardDataManager::Instance().showing_shard = 0;
    DialogTest::TearDown();
  }
  // Builds a new panel on every call. A test that opens one per loop pass therefore destroys the
  // old one itself before going round again.
  UIPanelMain& OpenMain() {
    UIPanelMain& panel = *Build(UIPanelMain::kTemplate).GetComponent<UIPanelMain>();
    panel.Show(vt::NoArgs());
    Frames(2);
    return panel;
  }
  // Follows the save manager's current run on each call, so the tests change the same data the
  // panel reads. Writing here posts nothing: a test has to post the event itself or call a
  // refresh.
  static SaveData& Run() { return *SaveDataManager::Instance().data; }
  static void Post(GameEventType type, const vt::Args& args = vt::NoArgs()) {
    EventManager::Instance().PostEvent(type, args);
  }
  // Takes the parents into account, so an element inside a hidden panel or block counts as
  // inactive even if its own flag is still on.
  static bool Active(const vt::GameObject& obj) { return obj.activeInHierarchy(); }
};

TEST_F(UIPanelMainTest, StatusAndMoneyFollowTheBusOnlyWhileShown) {
  UIPanelMain& panel = OpenMain();
  EXPECT_EQ(panel.lbl_hp->text(), "25/25");
  EXPECT_FALSE(Active(panel.img_hp_low->gameObject()));
  // Health drops by one before each event, from 19 down to 14, so a text left over from the
  // previous event cannot pass for a refresh.
  int32_t hp = 20;
  for (GameEventType type : {GameEventType::HourPass, GameEventType::Damaged, GameEventType::SatietyLose,
                             GameEventType::ItemUsed, GameEventType::GoodsGot, GameEventType::Heal}) {
    SCOPED_TRACE(std::string(GameEventTypeName(type)));
    Run().playerStatus.hp = --hp;
    Post(type);
    EXPECT_EQ(panel.lbl_hp->text(), std::to_string(hp) + "/25");
  }
  // The two values sit on either side of the low limit: 8 of 25 is low, with a red number and a
  // mark, while 9 of 25 is not. Day index 0 reads as "Day 1".
  Run().playerStatus.hp = 8;
  Run().playerStatus.satiety = 9;
  Run().time_hour = 0;
  Post(GameEventType::HourPass);
  EXPECT_EQ(panel.lbl_hp->text(), "<color=#F41C1C>8</color>/25");
  EXPECT_EQ(panel.lbl_satiety->text(), "9/25");
  EXPECT_EQ(panel.lbl_time->text(), "Day 1 00:00");
  EXPECT_TRUE(Active(panel.img_hp_low->gameObject()));
  EXPECT_FALSE(Active(panel.img_satiety_low->gameObject()));

  // No event is posted by hand here, because AddMoney posts MoneyChanged itself.
  SaveDataManager::Instance().AddMoney(35);
  EXPECT_EQ(panel.lbl_money->text(), "35");

  panel.Hide();
  // Health and money change while the panel is hidden, and the old texts must stay. Showing it
  // again has to read everything afresh, with no event and no frame in between: health 20 and
  // money 35 + 5 = 40.
  Run().playerStatus.hp = 20;
  Post(GameEventType::Damaged);
  SaveDataManager::Instance().AddMoney(5);
  EXPECT_EQ(panel.lbl_hp->text(), "<color=#F41C1C>8</color>/25");
  EXPECT_EQ(panel.lbl_money->text(), "35");
  panel.Show(vt::NoArgs());
  EXPECT_EQ(panel.lbl_hp->text(), "20/25");
  EXPECT_EQ(panel.lbl_money->text(), "40");
  EXPECT_FALSE(Active(panel.img_hp_low->gameObject()));

  // A language switched in the settings puts the texts up again at once.
  SetLanguage("zh");
  EXPECT_EQ(panel.lbl_time->text(), "第1天 00:00");
}

TEST_F(UIPanelMainTest, ALowValueIsMarkedByShapeAndPulsesUnlessMotionIsReduced) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    vt::ui::SetReducedMotion(reduced);
    UIPanelMain& panel = OpenMain();
    vt::GameObject& mark = panel.img_satiety_low->gameObject();
    Run().playerStatus.satiety = 8;
    Post(GameEventType::SatietyLose);
    Seconds(0.2);
    EXPECT_TRUE(Active(mark));
    // The scale is read 0.2 s into the pulse, when a moving mark is away from its normal size.
    // With reduced motion it stays at exactly 1 and the mark alone carries the warning.
    EXPECT_EQ(mark.transform().localScale().x != 1.0f, !reduced);
    Run().playerStatus.satiety = 9;
    Post(GameEventType::ItemUsed);
    EXPECT_FALSE(Active(mark));
    // The pulse is interrupted partway, so ending it has to put the scale back, or the mark would
    // next appear at a leftover size.
    EXPECT_EQ(mark.transform().localScale().x, 1.0f);
    vt::GameObject::Destroy(panel.gameObject());
    Frames(1);
  }
}

TEST_F(UIPanelMainTest, TheShardCounterFinishesWhileThePanelIsAwayInABinAndStopsWithThePanelObject) {
  UIPanelMain& panel = OpenMain();
  vt::GameObject& shards = panel.shard_root->gameObject();
  EXPECT_EQ(panel.lbl_shard->text(), "10");
  EXPECT_FALSE(Active(shards));

  // The new total is stored before the event goes out, because the event carries no number and the
  // counter takes it from the manager.
  DayShardRewardDataManager::Instance().showing_shard = 45;
  Post(GameEventType::WeekDayRewardShardShow);
  Seconds(0.5);
  EXPECT_TRUE(Active(shards));
  EXPECT_EQ(panel.lbl_shard->text(), "10");  // the new total shows with the punch
  panel.Hide();  // the player enters a bin
  // The counter's delays have to outlast Hide. The panel goes away 0.5 s after the event, the new
  // total is in place by 1.8 s, and by 3.3 s the counter has faded out and been switched off, all
  // while the panel is hidden.
  EXPECT_TRUE(vt::Routines::IsRunning(panel.shardPunchDelay()));
  Seconds(1.3);
  EXPECT_EQ(panel.lbl_shard->text(), "45");
  EXPECT_TRUE(vt::Routines::IsRunning(panel.shardOutDelay()));
  Seconds(1.5);
  // The counter's own flag is what counts here: with the panel hidden, Active would be false
  // whether or not the counter had switched itself off.
  EXPECT_FALSE(shards.activeSelf());
  EXPECT_EQ(panel.shard_root->alpha(), 0.0f);

  panel.Show(vt::NoArgs());
  DayShardRewardDataManager::Instance().showing_shard = 60;
  Post(GameEventType::WeekDayRewardShardShow);
  Seconds(0.5);
  // The handle is copied out while the panel still exists, since the panel cannot be asked for it
  // once it is destroyed.
  const vt::RoutineHandle punch = panel.shardPunchDelay();
  EXPECT_TRUE(vt::Routines::IsRunning(punch));
  vt::GameObject::Destroy(panel.gameObject());
  Frames(1);
  EXPECT_FALSE(vt::Routines::IsRunning(punch));
  Seconds(3);  // nothing left to run on a panel that is gone
}

TEST_F(UIPanelMainTest, TheSettingsButtonWaitsForTheTutorialAndHidesWhileTheMoneyIsLent) {
  SaveDataManager::Instance().globalSaveData.tutorial_complete = false;
  UIPanelMain& panel = OpenMain();
  vt::GameObject& setting = panel.btn_setting->gameObject();
  vt::Canvas& canvas = *panel.gameObject().GetComponent<vt::Canvas>();
  // An order different from the 100 used while the money is lent, so the check after
  // CancelOverLayout can tell that this very value came back.
  canvas.setSortingOrder(3);
  EXPECT_FALSE(Active(setting));
  SaveDataManager::Instance().globalSaveData.tutorial_complete = true;
  Post(GameEventType::TutorialComplete);
  EXPECT_TRUE(Active(setting));

  panel.ShowLayoutOverPanel();
  panel.ShowLayoutOverPanel();  // lent twice: the first order is still the one to restore
  EXPECT_EQ(canvas.sortingOrder(), 100);
  // The money block changes corners, from an anchor at the top left (0, 1) to one at the top right
  // (1, 1), which is why its x offset turns from 168 to -290.
  EXPECT_EQ(panel.tran_money->anchorMin(), (vt::Vec2{1, 1}));
  EXPECT_EQ(panel.tran_money->anchoredPosition(), (vt::Vec2{-290, -224}));
  EXPECT_FALSE(Active(setting));
  // The status card stays up: the player weighs offers against it.
  EXPECT_TRUE(Active(panel.mainInfoPanel->gameObject()));
  // The tutorial's event normally brings the settings button up, but it must not do so while the
  // money is lent.
  Post(GameEventType::TutorialComplete);
  EXPECT_FALSE(Active(setting));

  // One cancel undoes both lendings: they do not stack. The order, the block's corner and the
  // settings button all return together.
  panel.CancelOverLayout();
  EXPECT_EQ(canvas.sortingOrder(), 3);
  EXPECT_EQ(panel.tran_money->anchorMax(), (vt::Vec2{0, 1}));
  EXPECT_EQ(panel.tran_money->anchoredPosition(), (vt::Vec2{168, -132}));
  EXPECT_TRUE(Active(setting));
}

TEST_F(UIPanelMainTest, TheDetailButtonExpandsAndFoldsAndTheRowsFollowGoodsOnlyWhileExpanded) {
  std::vector<vt::Args> exits;
  // The list is declared before the subscription, so it is destroyed after it and the handler
  // never holds a reference to a list that is gone. The subscription object is kept for the whole
  // test.
  EventManager::Subscription watch = EventManager::Instance().Subscribe(
      GameEventType::TutorExitCheck, [&exits](const vt::Args& args) { exits.push_back(args); });
  UIPanelMain& panel = OpenMain();
  MainInfoPanel& info = *panel.mainInfoPanel;
  // The row for effect 5, stamina, on the first page. The same object is watched through folding,
  // hiding and showing.
  AttrItem& stamina = *info.gameObject().Find("panel/cg_attributes/mainInfoAttrPages/pages/page_0/attr_5")->GetComponent<AttrItem>();
  EXPECT_EQ(info.panel->sizeDelta().y, MainInfoPanel::FOLD_HEIGHT);

  Tap(panel.gameObject(), "mainInfoPanel/panel/btn_detail");
  Seconds(0.3);
  EXPECT_TRUE(info.expanded);
  EXPECT_FLOAT_EQ(info.panel->sizeDelta().y, 623.0744f);
  EXPECT_EQ(info.cg_attributes->alpha(), 1.0f);
  EXPECT_TRUE(info.cg_attributes->blocksRaycasts());
  // Each press of the button posts the tutorial check once, on folding as well: one event after
  // the first tap, two after the second.
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(std::any_cast<TutorialProgress>(exits[0].at(0)), TutorialProgress::ExpandAttr);
  Run().playerStatus.stamina = 4;
  Post(GameEventType::GoodsGot);
  EXPECT_EQ(stamina.lbl_val->text(), "4");

  Tap(panel.gameObject(), "mainInfoPanel/panel/btn_detail");
  Seconds(0.3);
  EXPECT_FALSE(info.expanded);
  EXPECT_FLOAT_EQ(info.panel->sizeDelta().y, 226.1f);
  EXPECT_EQ(info.cg_attributes->alpha(), 0.0f);
  EXPECT_FALSE(info.cg_attributes->blocksRaycasts());
  EXPECT_EQ(exits.size(), 2u);
  // Folded, the rows ignore goods events: stamina is 7 in the run but the row still reads 4. It
  // has caught up by the time the panel has been expanded, hidden and shown again.
  Run().playerStatus.stamina = 7;
  Post(GameEventType::GoodsGot);
  EXPECT_EQ(stamina.lbl_val->text(), "4");

  // Expanded when the panel goes, it comes back folded at once.
  Tap(panel.gameObject(), "mainInfoPanel/panel/btn_detail");
  panel.Hide();
  panel.Show(vt::NoArgs());
  // No time passes after Show, so the fold has to be set outright rather than animated.
  EXPECT_FALSE(info.expanded);
  EXPECT_EQ(info.panel->sizeDelta().y, MainInfoPanel::FOLD_HEIGHT);
  EXPECT_EQ(stamina.lbl_val->text(), "7");
}

TEST_F(UIPanelMainTest, PageButtonsShowOnlyWhereThereIsAPageToGoTo) {
  struct Case {
    int pages;
    std::vector<int> steps;  // +1 next, -1 previous
    int idx;
    bool prev;
    bool next;
  };
  // Steps past either end leave the page where it is: three steps forward through 3 pages stop at
  // index 2, and one step back from the first page stays at 0. A single page shows neither button.
  const Case cases[] = {
      {1, {}, 0, false, false},       {1, {1}, 0, false, false},     {3, {}, 0, false, true},
      {3, {1}, 1, true, true},        {3, {1, 1}, 2, true, false},   {3, {1, 1, 1}, 2, true, false},
      {3, {1, -1}, 0, false, true},   {2, {-1}, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.steps.size() << " steps");
    // The book is put together by hand so that the number of pages can vary. Its pages, buttons
    // and label are in place before the component is added and SetData(0) opens the first page.
    vt::GameObject& holder = vt::ui::AddElement(*root, {.name = "attrPages"});
    vt::GameObject& pages = vt::ui::AddElement(holder, {.name = "pages"});
    for (int i = 0; i < c.pages; ++i) vt::ui::AddElement(pages, {.name = "page_" + std::to_string(i)});
    vt::ui::AddButton(holder, {.name = "btn_prev", .box = {88, 88}});
    vt::ui::AddButton(holder, {.name = "btn_next", .box = {88, 88}});
    vt::GameObject& plate = vt::ui::AddElement(holder, {.name = "img_page_plate"});
    vt::ui::AddLabel(plate, {.name = "lbl_page"});
    MainInfoAttrPages& book = holder.AddComponent<MainInfoAttrPages>();
    book.SetData(0);
    // The button is pressed directly rather than tapped on screen, so a step can also be aimed at
    // a button that is hidden, as in the case of one page and one step.
    for (int step : c.steps) (step > 0 ? book.btn_next : book.btn_prev)->Press();
    EXPECT_EQ(book.page_idx, c.idx);
    EXPECT_EQ(book.btn_prev->gameObject().activeSelf(), c.prev);
    EXPECT_EQ(book.btn_next->gameObject().activeSelf(), c.next);
    for (int i = 0; i < c.pages; ++i) EXPECT_EQ(pages.children()[static_cast<size_t>(i)]->activeSelf(), i == c.idx);
    vt::GameObject::Destroy(holder);
    Frames(1);
  }
}

TEST_F(UIPanelMainTest, EveryTipSitsLevelWithWhatWasTappedStaysOnScreenAndFitsInBothLanguages) {
  SaveData::PlayerStatus& s = Run().playerStatus;
  s.stamina = 12, s.healing = 3, s.nutrient = 4, s.resistent = 2, s.recycling = 11, s.luck = 25;
  s.big_hand_percent = 100, s.murshroom_rec = 3, s.def = 4;
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    SetLanguage(lang);
    UIPanelMain& panel = OpenMain();
    MainInfoPanel& info = *panel.mainInfoPanel;
    MainInfoAttrPages& book = *info.mainInfoAttrPages;
    const vt::Rect screen = vt::ui::RectOf(panel.gameObject()).canvasRect();
    // Checks only the vertical extent, with half a unit of slack for rounding. Here y grows
    // upward, so y + h is the upper edge.
    auto onScreen = [&screen](const vt::Rect& r) {
      return r.y >= screen.y - 0.5f && r.y + r.h <= screen.y + screen.h + 0.5f;
    };
    Tap(panel.gameObject(), "mainInfoPanel/panel/btn_detail");
    Seconds(0.3);
    for (int page = 0; page < book.pageCount(); ++page) {
      if (page > 0) book.btn_next->Press();
      for (const vt::ui::Ref<AttrItem>& row : info.attrItems) {
        // attrItems holds the rows of all pages, so the ones on pages not open now are skipped and
        // get their turn when the loop reaches their page.
        if (!row->gameObject().activeInHierarchy()) continue;
        SCOPED_TRACE(row->effect_id);
        Tap(row->gameObject(), "btn");
        Seconds(0.3);
        vt::RectTransform& rt = vt::ui::RectOf(row->gameObject());
        EXPECT_EQ(info.attr_tips_root->anchoredPosition().x, MainInfoPanel::tips_x_attr);
        // The bubble's x is a fixed column for all attribute rows, while its height follows the
        // tapped row, centre to centre.
        EXPECT_NEAR(info.attr_tips_root->canvasRect().center().y, rt.canvasRect().center().y, 0.5);
        const std::vector<vt::ui::LintFinding> findings = Lint();
        // The message after the check is evaluated only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(findings.empty()) << findings.front().message;
        // Closing the bubble leaves the next row free to be tapped and makes each tip open from
        // the same state.
        Tap(panel.gameObject(), "mainInfoPanel/attr_tips_root/btn_attr_close");
      }
    }
    // The weather tip of every day, beside the weather icon near the top.
    for (int32_t day = 0; day <= 7; ++day) {
      SCOPED_TRACE(day);
      Run().day_idx = day;
      // Changing the day in the run posts no event, so the panel is refreshed by hand before the
      // weather tip is opened.
      panel.RefreshStatus();
      Tap(panel.gameObject(), "mainInfoPanel/panel/btn_weather_root");
      Seconds(0.3);
      EXPECT_EQ(info.attr_tips_root->anchoredPosition().x, MainInfoPanel::tips_x_weather);
      EXPECT_TRUE(onScreen(info.attr_tips_root->canvasRect()));
      const std::vector<vt::ui::LintFinding> findings = Lint();
      EXPECT_TRUE(findings.empty()) << findings.front().message;
      // A tap beside the bubble closes it as well.
      TapAt({450, 100});
      EXPECT_FALSE(info.attr_tips_root->gameObject().activeSelf());
    }
    // Level with something at the very top, a long tip is kept below the
    // screen's top edge instead of starting above it.
    info.ShowTips(*panel.tran_money, MainPanelText::AttrTipText(5) + "\n" + MainPanelText::HpTipText());
    EXPECT_TRUE(onScreen(info.attr_tips_root->canvasRect()));
    EXPECT_GT(info.attr_tips_root->canvasRect().center().y, panel.tran_money->canvasRect().center().y - 1000);
    EXPECT_LT(info.attr_tips_root->canvasRect().center().y, panel.tran_money->canvasRect().center().y);
    // The next language opens a panel of its own. The frame after Destroy lets this one go first,
    // so that taps and lint findings concern the new panel alone.
    vt::GameObject::Destroy(panel.gameObject());
    Frames(1);
  }
}

}  // namespace
