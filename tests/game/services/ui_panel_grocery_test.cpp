// The grocery: a good earned by a share is given at once and is sold out for
// the rest of the run, across a restart of the game, and in no other run; a
// reward that arrives for a replaced run, or twice, gives nothing more; the
// effect lines floor their values and mark a loss in the readable red.
#include "game/services/ui_panel_grocery.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/config/config_tables.h"
#include "game/services/services_look.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

class GroceryTest : public ServicesTest {
 protected:
  UIPanelGrocery& OpenPanel() { return Open<UIPanelGrocery>(UIPanelGrocery::kTemplate); }
  // The sold-out marks of the three goods, as shown.
  std::vector<bool> SoldOutShown(UIPanelGrocery& panel) {
    std::vector<bool> shown;
    for (const auto& view : panel.groceryItems) shown.push_back(view->rect_sold_out.get()->activeSelf());
    return shown;
  }
  void Reopen(UIPanelGrocery& panel) {
    panel.Show({});
    Seconds(0.5);
  }
  int32_t Held(int32_t id) { return SaveDataManager::Instance().GetItemCnt(id); }
};

TEST_F(GroceryTest, ASharedGoodIsSoldOutForTheRestOfTheRunAcrossARestart) {
  UIPanelGrocery& panel = OpenPanel();
  GroceryItem& tea = *panel.groceryItems[1];
  ASSERT_EQ(tea.id, 18);
  EXPECT_TRUE(tea.share_root.get()->activeSelf()) << "the bubble tea's row is a share";
  EXPECT_EQ(SoldOutShown(panel), (std::vector<bool>{false, false, false}));

  Record({GameEventType::GoodsGot});
  Tap(panel.gameObject(), "tran_root/groceryItems/1/btn_self");
  EXPECT_EQ(Held(18), 1);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_EQ(SoldOutShown(panel), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(tea.ad_share_root.get()->activeSelf());
  Tap(panel.gameObject(), "tran_root/groceryItems/1/btn_self");
  EXPECT_EQ(Held(18), 1) << "a sold-out good answers no tap";
  panel.Hide();
  Seconds(0.3);

  Restart();
  ASSERT_TRUE(SaveDataManager::Instance().data.has_value());
  EXPECT_EQ(SaveDataManager::Instance().data->grocery_sold_out_item, std::vector<int32_t>{18});
  Reopen(panel);
  EXPECT_EQ(SoldOutShown(panel), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Held(18), 1);
  panel.Hide();
  Seconds(0.3);

  SaveDataManager::Instance().CreateNewRoundData(1);
  Reopen(panel);
  EXPECT_EQ(SoldOutShown(panel), (std::vector<bool>{false, false, false})) << "a new run offers every good";
}

TEST_F(GroceryTest, ALateOrRepeatedRewardGivesNothingMore) {
  SaveDataManager& saves = SaveDataManager::Instance();
  const uint64_t oldRun = saves.runGeneration();
  GroceryItem::Grant(17, oldRun);
  GroceryItem::Grant(17, oldRun);  // the same reward reported twice
  EXPECT_EQ(Held(17), 1);
  EXPECT_EQ(saves.data->grocery_sold_out_item, std::vector<int32_t>{17});

  saves.CreateNewRoundData(1);
  GroceryItem::Grant(18, oldRun);  // a video watched for the run before
  EXPECT_EQ(Held(18), 0);
  EXPECT_TRUE(saves.data->grocery_sold_out_item.empty());
}

TEST_F(GroceryTest, EffectLinesFloorTheirValuesAndALossReadsInTheDarkerRed) {
  constexpr int32_t kOdd = 9100;
  AddItem(kOdd, BagItemType::Food, 0, {{3, 20.0f}, {1, -1.5f}, {15, 0.0f}});
  UIPanelGrocery& panel = OpenPanel();
  GroceryItem& view = *panel.groceryItems[0];
  view.id = kOdd;
  view.SetData();
  struct Line {
    const char* text;
    vt::Color color;
  };
  const Line expected[] = {{"Satiety +20", ServicesLook::kInk},
                           {"Health -2", ServicesLook::kShortRed},
                           {"Hunger per hour 0", ServicesLook::kShortRed}};
  vt::GameObject* attrs = view.attr_root.get();
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text);
    vt::GameObject* line = attrs->Find(std::to_string(i));
    ASSERT_NE(line, nullptr);
    const vt::Label& label = *line->GetComponent<vt::Label>();
    EXPECT_EQ(label.text(), expected[i].text);
    EXPECT_EQ(label.color(), expected[i].color);
  }
  Frames(2);
  EXPECT_TRUE(Lint().empty()) << "the red of a loss must read on the card";
  Shot("grocery_loss_line_en");
}

}  // namespace
