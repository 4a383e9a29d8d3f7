// The equipment page on the shipped tables: slots locked above the capacity
// level, wearing up to the limit and the refusals past it, taking off what
// another worn item needs, storage counts, and the page's bus handlers
// living from SetData to Clear.
#include "game/lobby/menu_page_equipment.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/item_equiping.h"
#include "game/lobby/item_equipment.h"
#include "game/lobby/item_info.h"
#include "game/lobby/item_info_equipment.h"
#include "game/lobby/lobby_look.h"
#include "tests/game/lobby/shop_fixture.h"

namespace {

// Shipped equipment used here: 101 and 103 plain (rarity 0), 201 needs 103
// worn (rarity 1), 204 only once (rarity 1), 304 needs 204 (rarity 2).
constexpr int32_t kPlain = 101, kNeeded = 103, kNeedsIt = 201, kUniqueItem = 204;

// Takes the name from the text table, so the expected warnings below do not depend on how an item
// is called.
std::string Name(int32_t id) { return i18nDataManager::Instance().GetText("item.name." + std::to_string(id)); }

// Drives the page through its object paths. Tile and Slot take positions, not item ids, and page()
// and info() need BuildEquipment() to have run, since they dereference what Find returns.
class MenuPageEquipmentTest : public ShopTest {
 protected:
  vt::GameObject& page() { return *strip->Find("menuPageEquipment"); }
  std::string Tile(int i) { return "storage/list/viewport/content/gird_content/" + std::to_string(i); }
  std::string Slot(int i) { return "equipings/" + std::to_string(i); }
  ItemInfoEquipment& info() { return *page().Find("itemInfoEquipment")->GetComponent<ItemInfoEquipment>(); }
  // The ids the storage grid shows, in order.
  std::vector<int32_t> StorageIds() {
    // Inactive children are skipped, so only the tiles in use count; an active child has to carry
    // ItemEquipment.
    std::vector<int32_t> ids;
    vt::GameObject* grid = page().Find("storage/list/viewport/content/gird_content");
    for (const auto& child : grid->children())
      if (child->activeSelf()) ids.push_back(child->GetComponent<ItemEquipment>()->id());
    return ids;
  }
  std::string Warning() { return info().lbl_warning->plainText(); }
  bool ButtonShown() { return info().btn_equ->gameObject().activeSelf(); }
};

TEST_F(MenuPageEquipmentTest, SlotsAboveTheLevelAreLockedAndAnEmptySlotTakesNoTap) {
  profile().capacity_lv = 2;
  profile().equipments = {{kPlain, 1}};
  profile().equiping = {kPlain};
  BuildEquipment();
  // With level 2, slots 0 and 1 are open and those from index 2 on are locked; only slot 0 holds
  // an item and shows an icon.
  for (int i = 0; i < MenuPageEquipment::kSlots; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Active(page(), Slot(i) + "/lock_root"), i >= 2);
    EXPECT_EQ(Active(page(), Slot(i) + "/img_icon"), i == 0);
  }
  EXPECT_EQ(page().Find(Slot(1) + "/btn")->GetComponent<vt::Image>()->color(), vt::Color::white());
  // The empty slot explains nothing.
  Tap(page(), Slot(1) + "/btn");
  EXPECT_FALSE(Active(page(), "itemInfoEquipment"));
  Tap(page(), Slot(0) + "/btn");
  EXPECT_TRUE(Active(page(), "itemInfoEquipment"));
  EXPECT_TRUE(StorageIds().empty()) << "the one owned copy is worn";
}

TEST_F(MenuPageEquipmentTest, StorageIsRarestFirstWithTheCountsNotWorn) {
  profile().capacity_lv = 3;
  profile().equipments = {{kPlain, 3}, {kNeeded, 1}, {kUniqueItem, 2}, {304, 1}};
  profile().equiping = {kPlain};
  BuildEquipment();
  // Rarity 2 comes first (304), then rarity 1 (204), then the two of rarity 0, with 101 before
  // 103.
  EXPECT_EQ(StorageIds(), (std::vector<int32_t>{304, kUniqueItem, kPlain, kNeeded}));
  // Tile 2 is 101: three owned minus one worn gives x2. Tile 1 is 204, of which none is worn, so
  // both its copies are counted.
  EXPECT_EQ(TextAt(page(), Tile(2) + "/img_cnt/lbl_cnt"), "x2");
  EXPECT_EQ(TextAt(page(), Tile(1) + "/img_cnt/lbl_cnt"), "x2");
}

TEST_F(MenuPageEquipmentTest, WearingUpToTheLevelThenEveryRefusalSaysWhy) {
  profile().capacity_lv = 2;
  profile().equipments = {{kPlain, 2}, {kUniqueItem, 2}, {kNeedsIt, 1}};
  BuildEquipment();
  // Later taps go by tile position. The order holds through the test because 204 and 101 have two
  // copies each and lose only one, so no tile disappears.
  ASSERT_EQ(StorageIds(), (std::vector<int32_t>{kNeedsIt, kUniqueItem, kPlain}));
  // The one needing 103 is refused while 103 is not worn, naming it.
  Tap(page(), Tile(0) + "/btn");
  EXPECT_TRUE(info().gameObject().activeSelf());
  // A refused item still opens its card; the hidden button and the warning carry the refusal.
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Warning(), "Can't wear this: wear " + Name(kNeeded) + " first.");
  Tap(page(), "itemInfoEquipment/tran_root/btn_close");

  // The unique one: worn once, refused the second time.
  Tap(page(), Tile(1) + "/btn");
  ASSERT_TRUE(ButtonShown());
  EXPECT_EQ(TextAt(page(), "itemInfoEquipment/tran_root/btn_equ/lbl_btn"), "Wear");
  Tap(page(), "itemInfoEquipment/tran_root/btn_equ");
  EXPECT_FALSE(info().gameObject().activeSelf());
  EXPECT_EQ(profile().equiping, std::vector<int32_t>{kUniqueItem});
  EXPECT_TRUE(Active(page(), Slot(0) + "/img_icon")) << "the page did not redraw";
  // The second copy of 204 is still in storage, so its tile can be tapped again, and one slot is
  // still free: the refusal comes from the unique rule.
  Tap(page(), Tile(1) + "/btn");
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Warning(), "Can't wear this: only one of these can be worn.");
  Tap(page(), "itemInfoEquipment/tran_root/btn_close");

  // A plain one fills the second slot; past the level nothing more fits.
  Tap(page(), Tile(2) + "/btn");
  Tap(page(), "itemInfoEquipment/tran_root/btn_equ");
  EXPECT_EQ(profile().equiping, (std::vector<int32_t>{kUniqueItem, kPlain}));
  EXPECT_EQ(TextAt(page(), Tile(2) + "/img_cnt/lbl_cnt"), "x1");
  // 204 and 101 fill both slots of level 2. One 101 is left, and a plain item may be worn twice,
  // so only the space rule can refuse it.
  Tap(page(), Tile(2) + "/btn");
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Warning(), "Can't wear this: no free slot.");
  EXPECT_EQ(Stored().equiping, (std::vector<int32_t>{kUniqueItem, kPlain}));
}

TEST_F(MenuPageEquipmentTest, WhatAnotherWornItemNeedsCannotComeOff) {
  profile().capacity_lv = 3;
  profile().equipments = {{kNeeded, 1}, {kNeedsIt, 1}};
  profile().equiping = {kNeeded, kNeedsIt};
  BuildEquipment();
  // Tapping a worn slot opens the same card, here for taking off. 201 in slot 1 needs 103, so slot
  // 0 is held.
  Tap(page(), Slot(0) + "/btn");
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Warning(), "Can't take this off: " + Name(kNeedsIt) + " still needs it.");
  EXPECT_EQ(info().lbl_attr->text(), LobbyLook::OnPaper(ItemAttrText(kNeeded)));
  Tap(page(), "itemInfoEquipment/tran_root/btn_close");

  Tap(page(), Slot(1) + "/btn");
  ASSERT_TRUE(ButtonShown());
  EXPECT_EQ(TextAt(page(), "itemInfoEquipment/tran_root/btn_equ/lbl_btn"), "Take off");
  Tap(page(), "itemInfoEquipment/tran_root/btn_equ");
  EXPECT_EQ(profile().equiping, std::vector<int32_t>{kNeeded});
  EXPECT_EQ(Stored().equiping, std::vector<int32_t>{kNeeded});
  // 201 is back in storage with its one copy; 103 is still worn, so 1 - 1 = 0 keeps it out of the
  // grid.
  EXPECT_EQ(StorageIds(), std::vector<int32_t>{kNeedsIt});

  // Now nothing needs it: it comes off too.
  Tap(page(), Slot(0) + "/btn");
  EXPECT_TRUE(ButtonShown());
}

TEST_F(MenuPageEquipmentTest, HandlersLiveFromSetDataToClear) {
  profile().capacity_lv = 1;
  MenuPageEquipment& equipment = BuildEquipment();
  EventManager& bus = EventManager::Instance();
  const GameEventType types[] = {GameEventType::BuyCapacity, GameEventType::EquipmentStatChange,
                                 GameEventType::EquipmentItemClick};
  for (GameEventType t : types) EXPECT_EQ(bus.ListenerCount(t), 1u);
  // A second SetData without a Clear in between must not register again; two listeners would
  // handle each event twice.
  equipment.SetData();  // the lobby shown again
  for (GameEventType t : types) EXPECT_EQ(bus.ListenerCount(t), 1u);

  // The profile is changed directly, which posts nothing, so the lock goes only once the page
  // handles BuyCapacity.
  profile().capacity_lv = 2;
  bus.PostEvent(GameEventType::BuyCapacity);
  EXPECT_FALSE(Active(page(), Slot(1) + "/lock_root"));
  equipment.Clear();
  for (GameEventType t : types) EXPECT_EQ(bus.ListenerCount(t), 0u);
  profile().capacity_lv = 3;
  // Level 3 would open slot 2, but no listener is left, so the page keeps the locks it drew last.
  bus.PostEvent(GameEventType::BuyCapacity);
  EXPECT_TRUE(Active(page(), Slot(2) + "/lock_root")) << "a cleared page still redraws";
}

}  // namespace
