// The shop and equipment screens a player sees, in both languages: every
// text fits, reads and is in the font, every button is big enough. Each
// screen is saved under <build>/shots/dialogs/ for a person to look at.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"
#include "tests/game/lobby/shop_fixture.h"

namespace {

class ShopScreensTest : public ShopTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    SetLanguage(GetParam());
  }
  std::string Name(const char* screen) { return std::string("lobby_") + screen + "_" + GetParam(); }
  void Check(const char* screen) {
    Seconds(0.5);
    ExpectCleanLint(Name(screen));
    Shot(Name(screen));
  }
};

TEST_P(ShopScreensTest, ShopPageAndTheTenDrawResult) {
  profile().shards = 905;  // the ten advanced draws affordable, the ten common ones after them not
  profile().last_daily_rw_claimed_day = -1;
  BuildShop();
  Check("shop");
  Tap(*strip, "menuPageShop/card_advanced/btn_advanced_buy10");
  Check("draw_ten");
  vt::GameObject& result = *Panel(UIPanelType::UIPanelShopRdEquipmentGet);
  Tap(result, "tran_root/panel_get/shopRdItems/4/btn");
  Check("draw_info");
}

TEST_P(ShopScreensTest, ShopPageClaimedAndAtTheTop) {
  profile().capacity_lv = 5;
  vt::Platform::Instance().SetToday(9);
  profile().last_daily_rw_claimed_day = 9;
  BuildShop();
  Check("shop_claimed");
}

TEST_P(ShopScreensTest, EquipmentPageAndARefusal) {
  profile().capacity_lv = 2;
  profile().equipments = {{101, 2}, {103, 1}, {201, 1}, {204, 1}, {302, 1}, {401, 1}, {208, 3}, {107, 1}, {305, 1}};
  profile().equiping = {103, 201};
  BuildEquipment();
  Check("equipment");
  Tap(*strip, "menuPageEquipment/equipings/0/btn");
  Check("equipment_refusal");
  Tap(*strip, "menuPageEquipment/itemInfoEquipment/tran_root/btn_close");
  Tap(*strip, "menuPageEquipment/storage/list/viewport/content/gird_content/0/btn");
  Check("equipment_no_space");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopScreensTest, ::testing::Values("en", "zh"));

}  // namespace
