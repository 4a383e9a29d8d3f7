// Stand-ins for the shop and equipment pages of the lobby, until their own
// code is part of the game: empty pages of the right name and width that
// count what the lobby asks of them.
#include "tests/game/lobby/lobby_pages_fixture.h"

#include "engine/ui/build.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"

LobbyPageCalls& LobbyPageCalls::Instance() {
  static LobbyPageCalls calls;
  return calls;
}

void MenuPageShop::Refresh() { LobbyPageCalls::Instance().log.push_back("shop.Refresh"); }
void MenuPageEquipment::SetData() { LobbyPageCalls::Instance().log.push_back("equipment.SetData"); }
void MenuPageEquipment::Clear() { LobbyPageCalls::Instance().log.push_back("equipment.Clear"); }

namespace {
vt::GameObject& Page(vt::GameObject& strip, const char* name) {
  return vt::ui::AddElement(strip, {.name = name, .anchor = vt::ui::kStretchLeft, .pivot = {0, 0.5f}, .box = {900, 0}});
}
}  // namespace

vt::GameObject& BuildMenuPageShop(vt::GameObject& strip) {
  vt::GameObject& page = Page(strip, "menuPageShop");
  page.AddComponent<MenuPageShop>();
  return page;
}

vt::GameObject& BuildMenuPageEquipment(vt::GameObject& strip) {
  vt::GameObject& page = Page(strip, "menuPageEquipment");
  page.AddComponent<MenuPageEquipment>();
  return page;
}
