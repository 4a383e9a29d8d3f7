// The recycling station: what it lists and in which order, that every price
// it shows and pays is the floor of a 32-bit float product taken per item,
// that each sale is written at once, and that the whole-bag sale walks the
// list as it stood while every sale rebuilds it.
#include "game/services/ui_panel_recycling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>

#include "engine/ui/label.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

class RecyclingTest : public ServicesTest {
 protected:
  UIPanelRecycling& OpenPanel() { return Open<UIPanelRecycling>(UIPanelRecycling::kTemplate); }
  SaveData& Run() { return *SaveDataManager::Instance().data; }
  void Select(UIPanelRecycling& panel, int32_t id) {
    EventManager::Instance().PostEvent(GameEventType::RecyclingItemSelected, {std::any(id)});
    EXPECT_EQ(panel.selected_id, id);
  }
};

TEST_F(RecyclingTest, PricesAreFloatFloorsPerItemAndEachSaleIsWritten) {
  struct Case {
    int32_t recycling, price, cnt;
    const char* unit;  // what one sells for
    const char* all;   // what the stack sells for: cnt × unit, never floor(cnt × F × price)
  };
  const Case cases[] = {
      {0, 7, 2, "7", "14"},
      {5, 10, 3, "11", "33"},      // 1.15 × 10 = 11.5: 11 each, 33 not 34
      {20, 100, 2, "159", "318"},  // 0.03f × 20 rounds down: F is 1.5999999f, 159.99999 floors to 159
      {10, 10, 4, "13", "52"},     // 1.3f × 10 rounds to 13.0f in float (in double it would floor to 12)
  };
  constexpr int32_t kScrap = 9001;
  for (const Case& c : cases) {
    SCOPED_TRACE("recycling " + std::to_string(c.recycling) + ", price " + std::to_string(c.price));
    AddItem(kScrap, BagItemType::RecyclingItem, c.price);
    SaveDataManager::Instance().CreateNewRoundData(1);
    Run().playerStatus.recycling = c.recycling;
    Run().bag_data[kScrap] = c.cnt;
    UIPanelRecycling& panel = OpenPanel();
    Select(panel, kScrap);
    EXPECT_EQ(panel.lbl_selected_sell_price->text(), c.unit);
    EXPECT_EQ(panel.lbl_selected_sell_all_price->text(), c.all);
    EXPECT_EQ(panel.lbl_sell_all_price->text(), c.all);

    const int32_t unit = std::stoi(c.unit);
    Tap(panel.gameObject(), "tran_root/selected_root/btn_selected_sell");
    EXPECT_EQ(Run().money, unit);
    EXPECT_EQ(panel.lbl_cur_money->text(), c.unit);
    EXPECT_NE(StoredRun().find("\"money\": " + std::to_string(unit)), std::string::npos);
    EXPECT_EQ(panel.selected_id, kScrap) << "items of the kind remain";
    EXPECT_EQ(panel.lbl_selected_sell_all_cnt->text(), "x" + std::to_string(c.cnt - 1));

    const bool severalLeft = c.cnt - 1 > 1;
    EXPECT_EQ(panel.btn_selected_sell_all->gameObject().activeSelf(), severalLeft);
    Tap(panel.gameObject(), severalLeft ? "tran_root/selected_root/btn_selected_sell_all"
                                        : "tran_root/selected_root/btn_selected_sell");
    EXPECT_EQ(Run().money, c.cnt * unit);
    EXPECT_NE(StoredRun().find("\"money\": " + std::to_string(c.cnt * unit)), std::string::npos);
    EXPECT_EQ(panel.selected_id, -1);
    EXPECT_FALSE(panel.selected_root.get()->activeSelf());
    EXPECT_TRUE(panel.lbl_subtitle->gameObject().activeSelf());
    panel.Hide();
    Seconds(0.3);
  }
}

TEST_F(RecyclingTest, OnlyHeldRecyclablesAreListedAndTheWholeBagSaleWalksItsOwnList) {
  SaveData& run = Run();
  run.playerStatus.recycling = 5;
  // 27 rarity 3 price 60, 29 rarity 1 price 16, 20 and 7 rarity 0 (10 and 1);
  // 24 is an emptied stack; 1 a food, 30 a character item, 101 a library item.
  run.bag_data = {{1, 4}, {7, 2}, {20, 1}, {24, 0}, {27, 1}, {29, 3}, {30, 1}, {101, 2}};
  const int32_t hourBefore = run.time_hour;
  UIPanelRecycling& panel = OpenPanel();
  EXPECT_EQ(panel.ids, (std::vector<int32_t>{27, 29, 7, 20}));
  // 69 + 3 × 18 + 2 × 1 + 11 (1.15 × 16 = 18.4, 1.15 × 10 = 11.5).
  EXPECT_EQ(panel.GetSellAllPrice(), 136);
  EXPECT_EQ(panel.lbl_sell_all_price->text(), "136");

  Record({GameEventType::ItemUsed, GameEventType::MoneyChanged, GameEventType::TutorEnterCheck});
  Select(panel, 29);
  Tap(panel.gameObject(), "tran_root/btn_sell_all");
  EXPECT_EQ(run.money, 136);
  EXPECT_EQ(panel.lbl_cur_money->text(), "136");
  EXPECT_TRUE(panel.ids.empty());
  EXPECT_EQ(panel.lbl_sell_all_price->text(), "0");
  EXPECT_EQ(panel.selected_id, -1);
  EXPECT_EQ(std::count(posted.begin(), posted.end(), GameEventType::ItemUsed), 4) << "one per kind sold";
  std::map<int32_t, int32_t> left;
  for (const auto& [id, cnt] : run.bag_data)
    if (cnt > 0) left[id] = cnt;
  const std::map<int32_t, int32_t> kept{{1, 4}, {30, 1}, {101, 2}};
  EXPECT_EQ(left, kept);
  EXPECT_EQ(run.time_hour, hourBefore) << "selling costs no time";

  // An empty bag still sells: nothing for nothing, written.
  Tap(panel.gameObject(), "tran_root/btn_sell_all");
  EXPECT_EQ(run.money, 136);

  posted.clear();
  payloads.clear();
  Back();
  Seconds(0.3);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  ASSERT_EQ(posted, std::vector<GameEventType>{GameEventType::TutorEnterCheck});
  EXPECT_EQ(std::any_cast<TutorialProgress>(payloads[0].at(0)), TutorialProgress::FocusLibrary);
}

TEST_F(RecyclingTest, TheScreensPassTheLintInBothLanguages) {
  Run().bag_data = {{7, 1}, {20, 12}, {25, 2}, {27, 1}, {28, 99}, {29, 3}};
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    SetLanguage(lang);
    UIPanelRecycling& panel = OpenPanel();
    Select(panel, 28);
    Frames(2);
    EXPECT_TRUE(Lint().empty());
    Shot(std::string("recycling_selected_") + lang);
    panel.Hide();
    Seconds(0.3);
  }
}

}  // namespace
