// The shop page on the shipped tables: what the prices say and in which
// colour, the draws (paid, refused, shown), capacity by shards and by a
// video, and the daily reward once a day. Each purchase is checked in the
// stored profile too, since a change that is not written is lost.
#include "game/lobby/menu_page_shop.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/platform/platform.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/item_info.h"
#include "game/lobby/lobby_look.h"
#include "game/lobby/shop_rd_item.h"
#include "game/lobby/ui_panel_shop_rd_equipment_get.h"
#include "tests/game/lobby/shop_fixture.h"

namespace {

// The shipped prices: one common draw 30, one advanced 90, the daily reward
// 20, capacity 50 / 100 / 180 / 300.
constexpr int32_t kCommon = 30, kAdvanced = 90, kDaily = 20;

// Adds up the copies, not the kinds: {{101, 2}, {102, 1}} gives 3, so a repeated draw still
// counts.
int32_t Owned(const GlobalSaveData& p) {
  return std::accumulate(p.equipments.begin(), p.equipments.end(), 0,
                         [](int32_t sum, const auto& e) { return sum + e.second; });
}

// Result() is null until the page first opens the result panel, and ShownTiles() dereferences it,
// so a test checks Result() first.
class MenuPageShopTest : public ShopTest {
 protected:
  vt::GameObject& page() { return *strip->Find("menuPageShop"); }
  vt::GameObject* Result() { return Panel(UIPanelType::UIPanelShopRdEquipmentGet); }
  int ShownTiles() {
    // Counts the views that are active in the hierarchy, so a closed panel gives 0. Each index
    // below kResultViews must exist, because Active() reports a path it cannot find as a failure.
    int n = 0;
    for (int i = 0; i < UIPanelShopRdEquipmentGet::kResultViews; ++i)
      n += Active(*Result(), "tran_root/panel_get/shopRdItems/" + std::to_string(i)) ? 1 : 0;
    return n;
  }
};

TEST_F(MenuPageShopTest, PricesReadInBlackWhenAffordableAndInTheReadableRedWhenNot) {
  // 100 shards cover 30, 90 and the first capacity price of 50, but not the tenfold prices of 300
  // and 900, so both colours occur.
  profile().shards = 100;
  MenuPageShop& shop = BuildShop();
  struct Case {
    vt::Label* label;
    const char* text;
    bool affordable;
  };
  const Case cases[] = {
      {shop.lbl_common_rd_equipment_price1.get(), "30", true},
      {shop.lbl_common_rd_equipment_price10.get(), "300", false},
      {shop.lbl_advanced_rd_equipment_price1.get(), "90", true},
      {shop.lbl_advanced_rd_equipment_price10.get(), "900", false},
      {shop.lbl_capacity_price.get(), "50", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.label->text(), c.text);
    EXPECT_EQ(c.label->color(), c.affordable ? LobbyLook::kInk : LobbyLook::kShortRed);
  }
  EXPECT_EQ(shop.lbl_daily_rw_price->text(), "x20");
  EXPECT_EQ(shop.lbl_common_rd_equipment_title1->text(), "Draw x1");
  EXPECT_EQ(shop.lbl_advanced_rd_equipment_title10->text(), "Draw x10");
}

TEST_F(MenuPageShopTest, ADrawTakesItsPriceAndShowsOneTileAndTooFewShardsTakeNothing) {
  // 35 shards pay one draw of 30 and leave 5, too few for the second one below.
  profile().shards = kCommon + 5;
  BuildShop();
  Tap(page(), "card_common/btn_common_buy1");
  Seconds(0.5);
  ASSERT_NE(Result(), nullptr);
  EXPECT_TRUE(Result()->activeSelf());
  EXPECT_EQ(ShownTiles(), 1);
  EXPECT_EQ(profile().shards, 5);
  EXPECT_EQ(Owned(profile()), 1);
  EXPECT_EQ(Stored().shards, 5);
  EXPECT_EQ(Owned(Stored()), 1);
  // The price the five shards left cannot pay now reads red.
  EXPECT_EQ(page()
                .Find("card_common/row_lbl_common_rd_equipment_price1/lbl_common_rd_equipment_price1")
                ->GetComponent<vt::Label>()
                ->color(),
            LobbyLook::kShortRed);

  Tap(*Result(), "tran_root/panel_get/btn_close");
  Seconds(0.5);
  // Closing hides the panel but keeps it, so the refusal below is checked by activeSelf and not by
  // a null pointer.
  EXPECT_FALSE(Result()->activeSelf());

  Tap(page(), "card_common/btn_common_buy1");
  Seconds(0.3);
  EXPECT_FALSE(Result()->activeSelf()) << "a draw the shards cannot pay opened the result";
  EXPECT_EQ(profile().shards, 5);
  EXPECT_EQ(Owned(profile()), 1);
  EXPECT_EQ(Stored().shards, 5);
  EXPECT_TRUE(Active(page(), "rect_shop_tips"));
  EXPECT_EQ(TextAt(page(), "rect_shop_tips/lbl_shop_tips"), "Not enough shards");
  // With the 0.3 seconds before it, the note has had 2.8 seconds to go away.
  Seconds(2.5);
  EXPECT_FALSE(Active(page(), "rect_shop_tips")) << "the refusal note stays for good";
}

TEST_F(MenuPageShopTest, TenAdvancedDrawsShowTenTilesAndATileExplainsItsItem) {
  // 10 * 90 = 900 pays the ten draws exactly, and Owned counts 10 even when some draws repeat an
  // item.
  profile().shards = 10 * kAdvanced;
  BuildShop();
  Tap(page(), "card_advanced/btn_advanced_buy10");
  Seconds(0.5);
  EXPECT_EQ(profile().shards, 0);
  EXPECT_EQ(Owned(Stored()), 10);
  ASSERT_NE(Result(), nullptr);
  EXPECT_EQ(ShownTiles(), 10);
  EXPECT_FALSE(Active(*Result(), "tran_root/panel_get/itemInfo"));

  auto& panel = *Result()->GetComponent<UIPanelShopRdEquipmentGet>();
  for (int tile : {0, 9}) {
    SCOPED_TRACE(tile);
    Tap(*Result(), "tran_root/panel_get/shopRdItems/" + std::to_string(tile) + "/btn");
    Seconds(0.3);
    ASSERT_TRUE(Active(*Result(), "tran_root/panel_get/itemInfo"));
    // Which items come out is not known beforehand, so the id is read from the tile itself and the
    // expected name and text are built from it.
    const int32_t id = panel.shopRdItems[static_cast<size_t>(tile)]->id();
    EXPECT_EQ(panel.itemInfo->lbl_name->text(), i18nDataManager::Instance().GetText("item.name." + std::to_string(id)));
    EXPECT_EQ(panel.itemInfo->lbl_attr->text(), LobbyLook::OnPaper(ItemAttrText(id)));
    // Next to the tile, and whole inside the result card even for the last one.
    const vt::Rect card = vt::ui::RectOf(*panel.panel_get.get()).canvasRect();
    // Canvas rectangles put the card and the result panel on one scale. Only the left and right
    // edges are compared, with half a unit of tolerance.
    const vt::Rect info = vt::ui::RectOf(*panel.itemInfo->tran_root.get()).canvasRect();
    EXPECT_GE(info.x, card.x - 0.5f);
    EXPECT_LE(info.x + info.w, card.x + card.w + 0.5f);
    // Closed before the next tile is tapped; otherwise a card left open would satisfy the check
    // for tile 9 by itself.
    Tap(*Result(), "tran_root/panel_get/itemInfo/tran_root/btn_close");
    EXPECT_FALSE(Active(*Result(), "tran_root/panel_get/itemInfo"));
  }
}

TEST_F(MenuPageShopTest, CapacityByShardsUpToTheTopWhereTheOfferEnds) {
  profile().capacity_lv = 3;
  // Exactly the two prices left from level 3: 180 takes 480 down to 300, and 300 takes it to 0.
  profile().shards = 180 + 300;
  MenuPageShop& shop = BuildShop();
  Tap(page(), "card_capacity/btn_capacity_buy");
  EXPECT_EQ(profile().capacity_lv, 4);
  EXPECT_EQ(shop.lbl_capacity_price->text(), "300");
  Tap(page(), "card_capacity/btn_capacity_buy");
  EXPECT_EQ(profile().capacity_lv, 5);
  EXPECT_EQ(profile().shards, 0);
  EXPECT_EQ(Stored().capacity_lv, 5);
  EXPECT_EQ(Stored().shards, 0);
  EXPECT_TRUE(shop.rect_capacity_max.get()->activeSelf());
  EXPECT_EQ(shop.lbl_capacity_price->text(), "0");
  EXPECT_FALSE(shop.btn_capacity_buy->interactable());
  EXPECT_FALSE(shop.btn_capacity_ad->interactable());
  // Pressing the buttons directly must do nothing while they are not interactable: no sixth level,
  // and no ad confirmation, whose panel was never built in this test.
  shop.btn_capacity_buy->Press();
  shop.btn_capacity_ad->Press();
  EXPECT_EQ(profile().capacity_lv, 5);
  EXPECT_EQ(Panel(UIPanelType::UIPanelAdEnsure), nullptr);
}

TEST_F(MenuPageShopTest, CapacityTooDearIsRefusedAndTakesNothing) {
  // One shard under the first price of 50, the closest amount that must still be refused.
  profile().shards = 49;
  BuildShop();
  Tap(page(), "card_capacity/btn_capacity_buy");
  EXPECT_EQ(profile().capacity_lv, 1);
  EXPECT_EQ(profile().shards, 49);
  EXPECT_EQ(TextAt(page(), "rect_shop_tips/lbl_shop_tips"), "Not enough shards");
}

TEST_F(MenuPageShopTest, CapacityByAVideoOnlyWhenWatchedToTheEnd) {
  profile().shards = 7;
  MenuPageShop& shop = BuildShop();
  Tap(page(), "card_capacity/btn_capacity_ad");
  WatchAd("close");
  EXPECT_EQ(profile().capacity_lv, 1);
  EXPECT_EQ(Stored().capacity_lv, 1);

  Tap(page(), "card_capacity/btn_capacity_ad");
  WatchAd("complete");
  // The video costs no shards: the 7 stay, the level goes from 1 to 2 and the label moves on to
  // the second price, 100.
  EXPECT_EQ(profile().capacity_lv, 2);
  EXPECT_EQ(profile().shards, 7);
  EXPECT_EQ(Stored().capacity_lv, 2);
  EXPECT_EQ(shop.lbl_capacity_price->text(), "100");
}

TEST_F(MenuPageShopTest, TheDailyRewardOnceADayAndAgainOnAnotherDay) {
  // Set before the page is built, because BuildShop() refreshes it and the state of the reward
  // depends on the day.
  vt::Platform::Instance().SetToday(5);
  MenuPageShop& shop = BuildShop();
  EXPECT_FALSE(shop.rect_daily_soldout.get()->activeSelf());
  Tap(page(), "card_daily/btn_daily_rw");
  WatchAd("close");
  EXPECT_EQ(profile().shards, 0) << "a video closed early paid the reward";

  Tap(page(), "card_daily/btn_daily_rw");
  WatchAd("complete");
  EXPECT_EQ(profile().shards, kDaily);
  EXPECT_EQ(Stored().shards, kDaily);
  EXPECT_EQ(Stored().last_daily_rw_claimed_day, 5);
  EXPECT_TRUE(shop.rect_daily_soldout.get()->activeSelf());
  EXPECT_FALSE(shop.btn_daily_rw->interactable());

  // Shown again the same day: still claimed.
  shop.Refresh();
  shop.btn_daily_rw->Press();
  Seconds(0.5);
  // The confirmation was built by the earlier taps, so it exists here and has to be inactive
  // rather than null.
  EXPECT_FALSE(Panel(UIPanelType::UIPanelAdEnsure)->activeSelf());
  EXPECT_EQ(profile().shards, kDaily);

  vt::Platform::Instance().SetToday(6);
  // Refresh() brings the page up to the new day; the second reward then makes 20 + 20 = 40.
  shop.Refresh();
  EXPECT_FALSE(shop.rect_daily_soldout.get()->activeSelf());
  Tap(page(), "card_daily/btn_daily_rw");
  WatchAd("complete");
  EXPECT_EQ(Stored().shards, 2 * kDaily);
  EXPECT_EQ(Stored().last_daily_rw_claimed_day, 6);
}

}  // namespace
