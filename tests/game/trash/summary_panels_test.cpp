// The visit summary's panels: the attribute lines of a found good, what
// keeping and selling it do (once, whatever is tapped), and the totals'
// order and ways out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/const.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/trash/summary_data_manager.h"
#include "game/trash/summary_templates.h"
#include "game/trash/summay_total_item.h"
#include "game/trash/ui_panel_summary.h"
#include "game/trash/ui_panel_summary_total_get.h"
#include "tests/game/ui/dialog_fixture.h"

namespace {

// Opens the summary panels on a made-up good or a fixed haul, taps their buttons and checks what
// changed in the bag, the money, the totals and the saved run. AddGood must come before OpenGood,
// since the panel is given only the id and the good's data comes from the config table. Choices on
// a found good are tried repeatedly within one opening to show that only the first one counts. The
// totals panel is opened again for each way of closing it.
constexpr int32_t kGood = 9001;  // a library good made for the test

class SummaryPanelsTest : public DialogTest {
 protected:
  // The templates must be registered before a panel can be opened by its key, and the run must
  // exist before run() is used. The summary data is a singleton that outlives a test, so it is
  // emptied here.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterSummaryTemplates();
    SaveDataManager::Instance().CreateNewRoundData(1);
    SummaryDataManager::Instance().ResetData();
  }
  SaveData& run() { return *SaveDataManager::Instance().data; }
  // Replaces the table row on each call, so a test can change the price or effects of the same id
  // between openings.
  static void AddGood(int32_t price, std::vector<std::pair<int32_t, float>> effects) {
    BagItemCfg cfg;
    cfg.ID = kGood;
    cfg.name = "item.name.208";
    cfg.type = static_cast<int32_t>(BagItemType::LibraryItem);
    cfg.sub_type = static_cast<int32_t>(BagItemSubType::Default);
    cfg.price = price;
    for (const auto& [id, value] : effects) cfg.effect[id] = value;
    BagItemCfgMgr::Instance().mDict[kGood] = cfg;
  }
  // std::any gives its value back only as the exact type stored, so the id goes in as int32_t.
  UIPanelSummary& OpenGood() { return Open<UIPanelSummary>(UIPanelSummary::kTemplate, {std::any(kGood)}); }
  // Records each post of the type instead of keeping a number; posts made before this call are not
  // seen.
  void Count(GameEventType type) {
    EventManager::Instance().RegisterEvent(
        type, EventManager::ActionParams([this, type](const vt::Args&) { posted.push_back(type); }, this, "count"));
  }
  std::vector<GameEventType> posted;
};

TEST_F(SummaryPanelsTest, AttributeLinesFloorTheValueSignGainsAndRedOnlyLosses) {
  // Floor and truncation differ for losses: -1.2 becomes -2, while 2.7 becomes 2. Zero gets
  // neither sign nor colour. The lines are expected in the order the effects were added, 8, 10, 5,
  // not by id.
  AddGood(10, {{8, 2.7f}, {10, -1.2f}, {5, 0.0f}});
  const std::string expected = "Resistance +2\n" + Const::Colored(Const::UNI_RED, "Luck -2") + "\nStamina 0\n";
  EXPECT_EQ(UIPanelSummary::AttrsText(*BagItemCfgMgr::Instance().GetDataByID(kGood)), expected);
  EXPECT_EQ(Const::ToHex(Const::UNI_RED), "F41C1C");
}

TEST_F(SummaryPanelsTest, KeepingPutsTheGoodInTheBagAppliesItAndCountsItOnce) {
  AddGood(4, {{10, 2.0f}});
  Count(GameEventType::GoodsGot);
  UIPanelSummary& panel = OpenGood();
  Back();  // the bag waits for a choice
  // Long enough for a panel to finish closing, so being shown afterwards means that Back was
  // ignored, not just slow.
  Seconds(0.4);
  ASSERT_TRUE(panel.shown());
  EXPECT_FALSE(panel.clicked());
  Tap(panel.gameObject(), "tran_root/btn_get");
  panel.btn_get->Press();      // a second tap in the same opening
  panel.btn_recycle->Press();  // and a change of mind
  EXPECT_TRUE(panel.clicked());
  EXPECT_EQ(SaveDataManager::Instance().GetItemCnt(kGood), 1);
  // Effect 10 is luck; a good applied twice would give 4.
  EXPECT_EQ(run().playerStatus.luck, 2);
  EXPECT_EQ(run().money, 0);
  EXPECT_EQ(SummaryDataManager::Instance().GetTotalDataList(), (UIPanelSummaryTotalGet::Totals{{kGood, 1}}));
  EXPECT_EQ(posted, std::vector<GameEventType>{GameEventType::GoodsGot});
  // Read back from the store, not from memory, to show that keeping a good also saves the run. The
  // bag's keys are the ids as text.
  std::optional<nlohmann::json> stored = SaveDataManager::Instance().store().Read(SaveDataManager::kRunKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["bag_data"][std::to_string(kGood)], 1);
}

TEST_F(SummaryPanelsTest, SellingPaysTheFloorOfAFifthOfTheRecyclingValueOnce) {
  struct Case {
    int32_t price, recycling, paid;
  } cases[] = {
      {4, 0, 0},    // floor(1 × 0.2 × 4)
      {30, 0, 6},
      {30, 10, 7},  // floor(1.3 × 0.2 × 30) = floor(7.8)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", recycling " << c.recycling);
    // A new run for each case, so the money checked below comes from this sale alone.
    SaveDataManager::Instance().CreateNewRoundData(1);
    // Set before the panel opens, because the price label is checked right after opening.
    // Recycling 10 lifts the sale of a good priced 30 from 6 to 7.
    run().playerStatus.recycling = c.recycling;
    AddGood(c.price, {{10, 1.0f}});
    UIPanelSummary& panel = OpenGood();
    EXPECT_EQ(panel.lbl_price->text(), std::to_string(c.paid));
    const size_t players = EffectPlayers();
    Tap(panel.gameObject(), "tran_root/btn_recycle");
    EXPECT_EQ(EffectPlayers(), players + 2);  // the button's click and the coin
    panel.btn_recycle->Press();
    panel.btn_get->Press();
    EXPECT_EQ(run().money, c.paid);
    EXPECT_EQ(SaveDataManager::Instance().GetItemCnt(kGood), 0);
    // A sold good is left out of the visit's totals as well as the bag.
    EXPECT_TRUE(SummaryDataManager::Instance().GetTotalDataList().empty());
    panel.Hide();
    Seconds(0.4);
  }
}

// Kinds ascending, rarer first within a kind; equal ones keep their order.
TEST_F(SummaryPanelsTest, TotalsAreSortedByKindThenRarerFirstAndEveryWayOutCloses) {
  // Shipped rows: 1 food r0, 4 food r1, 12 food r2, 20/21/22 recyclables r0,
  // 27 recyclable r3, 208 library item r1.
  const UIPanelSummaryTotalGet::Totals haul = {{22, 4}, {1, 2}, {208, 1}, {12, 1}, {20, 3}, {27, 1}, {4, 2}, {21, 2}};
  // Food comes first as 12, 4, 1 by falling rarity, then the recyclables with 27 in front. 22, 20
  // and 21 tie and stay as they stand in the haul, so sorting ties by id would fail here.
  const std::vector<int32_t> order = {12, 4, 1, 27, 22, 20, 21, 208};
  for (const char* way : {"button", "mask", "back"}) {
    SCOPED_TRACE(way);
    auto& panel = Open<UIPanelSummaryTotalGet>(UIPanelSummaryTotalGet::kTemplate, {std::any(haul)});
    vt::ui::List tiles = vt::ui::ListOf(panel.content_root->gameObject());
    // Also checked on the second and third opening, so tiles of an earlier one must not add up.
    ASSERT_EQ(tiles.count(), static_cast<int>(order.size()));
    for (int i = 0; i < tiles.count(); ++i) EXPECT_EQ(tiles.At(i)->GetComponent<SummayTotalItem>()->id(), order[i]);
    // Index 4 is id 22, which the haul holds four times.
    EXPECT_EQ(tiles.At(4)->GetComponent<SummayTotalItem>()->lbl_cnt->text(), "x4");
    EXPECT_FALSE(panel.lbl_empty->gameObject().activeSelf());
    EXPECT_FALSE(panel.closed());
    if (std::string(way) == "button") Tap(panel.gameObject(), "tran_root/btn_close");
    if (std::string(way) == "mask") TapAt({450, 60});
    if (std::string(way) == "back") Back();
    // Closed is set at once, while the object stays active until the closing has run; hence the
    // wait before the next check.
    EXPECT_TRUE(panel.closed());
    Seconds(0.4);
    EXPECT_FALSE(panel.gameObject().activeSelf());
  }
  // An empty-handed visit says so instead of a blank card.
  auto& empty = Open<UIPanelSummaryTotalGet>(UIPanelSummaryTotalGet::kTemplate, {std::any(UIPanelSummaryTotalGet::Totals{})});
  // Opened after full hauls, so this also shows that no earlier tiles remain.
  EXPECT_EQ(vt::ui::ListOf(empty.content_root->gameObject()).count(), 0);
  EXPECT_TRUE(empty.lbl_empty->gameObject().activeSelf());
}

}  // namespace
