// The library book shop: the refresh price counts every offer, pinned ones
// too, and an unpaid press changes nothing; a purchase spends, gives and
// empties the slot (clearing its pin), while a tap on an empty or unaffordable
// slot does nothing at all; a pin survives a paid refresh with its offer and
// price while the rest are drawn anew at today's prices; attribute lines
// floor their values and write a loss or a zero in the readable red, and the
// special line's green is the readable one; the tutorial's hold keeps the
// back key from closing the shop.
#include "game/services/ui_panel_library.h"

#include <gtest/gtest.h>

#include <any>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/config/config_tables.h"
#include "game/services/services_look.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using Slot = SaveData::LibraryItem;
// The id of a slot without an offer, which is also what a purchase leaves behind. The slot's price
// field may still hold a number.
constexpr int32_t kEmpty = -1;

class LibraryShopTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // An ASSERT that failed in the base SetUp returned only from there, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    RegisterUIPanelLibraryTemplate();
  }
  SaveData& Run() { return *SaveDataManager::Instance().data; }
  // Slots and money are written to the record before the panel opens, so that its first drawing
  // already shows them.
  UIPanelLibrary& OpenShop(std::vector<Slot> slots, int32_t money) {
    Run().library_data = std::move(slots);
    Run().money = money;
    return Open<UIPanelLibrary>(UIPanelLibrary::kTemplate);
  }
  void TapSlot(UIPanelLibrary& panel, int idx, const char* button) {
    Tap(panel.gameObject(), "tran_root/bookShopItems/" + std::to_string(idx) + "/" + button);
  }
  // A sold slot's view is hidden through its canvas group, so visibility is read from the alpha
  // and the raycast flag and not from the active state.
  static bool Shown(const BookShopItem& view) {
    return view.canvasGroup->alpha() == 1 && view.canvasGroup->blocksRaycasts();
  }
};

TEST_F(LibraryShopTest, TheRefreshPriceCountsEveryOfferAndIsRedWhenShort) {
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    int32_t money;
    int32_t price;
    bool red;
  };
  // The prices fit a twentieth of the sum of the offers, rounded down: 20 + 30 + 40 = 90 gives 4,
  // and 20 + 30 + 40 + 69 = 159 gives 7. Counting the empty slot's 50 in the first row would give
  // 7 instead of 4. Money equal to the price is enough, so only the row with 6 against 7 turns
  // red.
  const Case cases[] = {
      {"an empty slot adds nothing", {{101, false, 20}, {102, false, 30}, {103, false, 40}, {kEmpty, false, 50}}, 4, 4,
       false},
      {"a pinned offer counts", {{101, true, 20}, {102, false, 30}, {103, true, 40}, {104, false, 69}}, 7, 7, false},
      {"short by one", {{101, false, 20}, {102, false, 30}, {103, false, 40}, {104, false, 69}}, 6, 7, true},
      {"every slot empty", {{kEmpty, false, 20}, {kEmpty, false, 30}, {kEmpty, false, 40}, {kEmpty, false, 50}}, 0, 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIPanelLibrary& panel = OpenShop(c.slots, c.money);
    EXPECT_EQ(panel.refreshPrice(), c.price);
    EXPECT_EQ(panel.lbl_refresh_price->text(), std::to_string(c.price));
    EXPECT_EQ(panel.lbl_refresh_price->color(), c.red ? ServicesLook::kShortRed : ServicesLook::kInk);
    panel.Hide();
    Seconds(0.3);
  }
}

TEST_F(LibraryShopTest, BuyingSpendsGivesAndEmptiesTheSlotButNeverAnEmptyOrUnaffordableOne) {
  SaveDataManager& saves = SaveDataManager::Instance();
  // 101: Stamina +3; 205: a special item priced beyond the money.
  UIPanelLibrary& panel = OpenShop({{kEmpty, false, 20}, {101, true, 47}, {205, false, 72}, {106, false, 47}}, 60);
  EXPECT_FALSE(Shown(*panel.bookShopItems[0])) << "a bought slot's view is hidden";
  EXPECT_EQ(panel.bookShopItems[2]->lbl_price->color(), ServicesLook::kShortRed);
  EXPECT_EQ(panel.bookShopItems[1]->lbl_price->color(), ServicesLook::kInk);
  // A full copy, so the comparison after the refused purchases covers ids, pins and prices alike.
  const std::vector<Slot> before = Run().library_data;
  Record({GameEventType::LibraryGoodsBought, GameEventType::GoodsGot, GameEventType::MoneyChanged});

  // Buy is called directly because the hidden view blocks raycasts, and the rule must hold without
  // the view's help.
  EXPECT_FALSE(BookShopItem::Buy(0)) << "an empty slot sells nothing";
  // This offer costs 72 and the run has 60, so the tap must leave money, slots, bag and events as
  // they were.
  TapSlot(panel, 2, "btn_self");
  EXPECT_EQ(Run().money, 60);
  EXPECT_EQ(Run().library_data, before);
  EXPECT_EQ(saves.GetItemCnt(205), 0);
  EXPECT_TRUE(posted.empty());

  // Read before the purchase, because the check is on the gain of 3 and not on the character's
  // starting value.
  const int32_t stamina = saves.GetAttrVal(5);
  TapSlot(panel, 1, "btn_self");
  EXPECT_EQ(Run().money, 13);
  EXPECT_EQ(saves.GetItemCnt(101), 1);
  EXPECT_EQ(saves.GetAttrVal(5), stamina + 3);
  EXPECT_EQ(Run().library_data[1].id, kEmpty);
  EXPECT_FALSE(Run().library_data[1].locked) << "a purchase clears the pin";
  // The order is part of the check: the money changes first, and the two purchase events follow.
  EXPECT_EQ(posted, (std::vector<GameEventType>{GameEventType::MoneyChanged, GameEventType::LibraryGoodsBought,
                                                GameEventType::GoodsGot}));
  EXPECT_FALSE(Shown(*panel.bookShopItems[1]));
  // The sum drops from 47 + 72 + 47 = 166, which would give 8, to 119, which gives 5.
  EXPECT_EQ(panel.refreshPrice(), 5) << "the refresh price follows the purchase (72 + 47)";
  EXPECT_NE(StoredRun().find("\"101\": 1"), std::string::npos) << "the purchase is written at once";
}

TEST_F(LibraryShopTest, APinSurvivesAPaidRefreshAndTheRestAreDrawnAnewAtTodaysPrices) {
  Run().day_idx = 2;  // 06:00 of day index 2: progress 8, every new offer costs 64 more
  Run().time_hour = 6;
  UIPanelLibrary& panel = OpenShop({{101, false, 15}, {106, true, 15}, {kEmpty, false, 15}, {208, false, 12}}, 10);
  // The three offers add up to 15 + 15 + 12 = 42, and a twentieth of that rounds down to 2.
  ASSERT_EQ(panel.refreshPrice(), 2);

  // The slot starts pinned, so the first tap releases it and the second pins it again, which tries
  // both directions.
  TapSlot(panel, 1, "btn_lock");
  EXPECT_FALSE(Run().library_data[1].locked);
  TapSlot(panel, 1, "btn_lock");
  EXPECT_TRUE(Run().library_data[1].locked);
  EXPECT_TRUE(panel.bookShopItems[1]->obj_lock.get()->activeSelf());
  EXPECT_FALSE(panel.bookShopItems[1]->obj_unlock.get()->activeSelf());

  // Taken after the two taps, so the comparison below includes the restored pin.
  const Slot pinned = Run().library_data[1];
  Tap(panel.gameObject(), "tran_root/btn_refresh");
  EXPECT_EQ(Run().money, 8);
  // Fatal on a wrong size, since the slots are indexed right below.
  ASSERT_EQ(Run().library_data.size(), 4u);
  EXPECT_EQ(Run().library_data[1], pinned) << "the pinned offer keeps its item, pin and price";
  for (int i : {0, 2, 3}) {
    SCOPED_TRACE(i);
    const Slot& slot = Run().library_data[i];
    ASSERT_NE(slot.id, kEmpty) << "every slot not pinned is filled, a bought one too";
    EXPECT_FALSE(slot.locked);
    const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(slot.id);
    ASSERT_NE(item, nullptr);
    // The surcharge at progress 8 is 8 × 8 = 64 on top of the table's price. The price of 15 set
    // up above plays no part in a new offer.
    EXPECT_EQ(slot.price, item->price + 64);
    EXPECT_TRUE(Shown(*panel.bookShopItems[i]));
  }
  EXPECT_EQ(panel.refreshPrice(), GameDataManager::Instance().GetRefreshPrice()) << "the button asks the new price";
  EXPECT_NE(StoredRun().find("\"money\": 8"), std::string::npos);

  // Short of the new price: a press changes nothing.
  Run().money = panel.refreshPrice() - 1;
  // Money was written straight into the record, which posts no event, so the button is told to
  // update by hand.
  panel.RefreshRefreshBtn({});
  const std::vector<Slot> before = Run().library_data;
  Tap(panel.gameObject(), "tran_root/btn_refresh");
  // The draw is random, but comparing whole slots also catches a redraw that happened to bring
  // back an item at another price.
  EXPECT_EQ(Run().library_data, before);
  EXPECT_EQ(Run().money, panel.refreshPrice() - 1);
}

TEST_F(LibraryShopTest, AttributeLinesFloorTheirValuesAndTheSpecialLineReadsOnTheCard) {
  // The expected lines are English texts, so the language is set before the panel writes them.
  SetLanguage("en");
  constexpr int32_t kOdd = 9101;
  // Flooring differs from cutting off the decimals only below zero: -3.2 becomes -4, not -3, while
  // 2.7 becomes 2. The ids are deliberately not ascending, so sorting by id would put the health
  // line first and fail.
  AddItem(kOdd, BagItemType::LibraryItem, 10, {{10, 2.7f}, {14, 0.0f}, {2, -3.2f}});
  UIPanelLibrary& panel = OpenShop({{kOdd, false, 10}, {205, false, 72}, {kEmpty, false, 0}, {kEmpty, false, 0}}, 0);
  vt::GameObject& card = panel.bookShopItems[0]->gameObject();
  struct Line {
    const char* text;
    vt::Color color;
  };
  // In the item's own order, as the table lists the effects.
  const Line want[] = {{"Luck +2", ServicesLook::kInk},
                       {"Defence 0", ServicesLook::kShortRed},
                       {"Max health -4", ServicesLook::kShortRed}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(want[i].text);
    auto* line = card.Find("attr_root/" + std::to_string(i))->GetComponent<vt::Label>();
    EXPECT_EQ(line->text(), want[i].text);
    EXPECT_EQ(line->color(), want[i].color);
  }
  const std::string special =
      panel.bookShopItems[1]->gameObject().Find("attr_root/0")->GetComponent<vt::Label>()->text();
  // The colour is looked for inside the text because it is a tag around the number, not the
  // label's own colour.
  EXPECT_NE(special.find("<color=#3F6A2E>20%</color>"), std::string::npos) << special;
}

TEST_F(LibraryShopTest, TheTutorialsHoldKeepsTheBackKeyFromClosingTheShop) {
  // Recording starts before the shop opens, so posts made by the opening are counted too.
  Record({GameEventType::TutorEnterCheck});
  UIPanelLibrary& panel = OpenShop({{101, false, 15}, {106, false, 15}, {103, false, 12}, {208, false, 12}}, 10);
  // With the flag off the back key must leave the shop open; setting it again below shows that the
  // flag alone held it.
  panel.esc_hide = false;
  Back();
  Seconds(0.3);
  EXPECT_TRUE(panel.shown());
  panel.esc_hide = true;
  Back();
  Seconds(0.3);
  EXPECT_FALSE(panel.shown());
  // Two posts in total across the opening, the held back press and the closing one, so the held
  // press cannot have added a closing step of its own.
  ASSERT_EQ(payloads.size(), 2u);
  EXPECT_EQ(std::any_cast<TutorialProgress>(payloads[0][0]), TutorialProgress::ExpandAttr);
  EXPECT_EQ(std::any_cast<TutorialProgress>(payloads[1][0]), TutorialProgress::FocusChair);
}

}  // namespace
