// What the item cards say an item does, and that the shop's templates and
// pages declare every sprite they draw (a missing one would pop in a frame
// late, or never on a build that preloads).
#include "game/lobby/item_info.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "game/lobby/item_equipment.h"
#include "game/lobby/lobby_look.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"
#include "game/lobby/ui_panel_shop_rd_equipment_get.h"
#include "tests/game/lobby/shop_fixture.h"

namespace {

using ItemInfoTest = ShopTest;

TEST_F(ItemInfoTest, AttributeLinesAndSpecialLinesInTheirColoursMadeReadableOnTheCard) {
  struct Case {
    int32_t id;
    std::string text;   // as the rules write it
    std::string shown;  // on the card's paper
  };
  const Case cases[] = {
      // Default items: one line per effect in table order, gains in black,
      // drops in red, each line closed.
      {208, "<color=#323232>Resistance +3</color>\n<color=#F41C1C>Luck -5</color>\n",
       "<color=#323232>Resistance +3</color>\n<color=#B3261E>Luck -5</color>\n"},
      {101, "<color=#323232>Stamina +3</color>\n", "<color=#323232>Stamina +3</color>\n"},
      // A special item: its special line with the number in the gain green.
      {302, "Each point of nutrition counts x<color=#1F9000>2</color>.",
       "Each point of nutrition counts x<color=#3F6A2E>2</color>."},
      {9999, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ItemAttrText(c.id), c.text);
    EXPECT_EQ(LobbyLook::OnPaper(ItemAttrText(c.id)), c.shown);
  }
}

TEST_F(ItemInfoTest, TemplatesAndPagesDeclareEverySpriteTheyDraw) {
  vt::Templates::Register(
      "ShopPagesUnderTest",
      [](vt::GameObject* parent) {
        vt::GameObject& strip = vt::ui::AddElement(*parent, {.name = "strip"});
        BuildMenuPageShop(strip);
        BuildMenuPageEquipment(strip);
        return &strip;
      },
      [] {
        std::vector<std::string> keys = ShopPageAssets();
        for (const std::string& k : EquipmentPageAssets()) keys.push_back(k);
        return keys;
      }());
  for (const char* key : {UIPanelShopRdEquipmentGet::kTemplate, ItemEquipment::kTemplate, "ShopPagesUnderTest"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(vt::Templates::UndeclaredAssets(key, *root), std::vector<std::string>{});
  }
}

}  // namespace
