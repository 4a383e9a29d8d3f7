// The lobby's templates. See lobby_templates.h.
#include "game/lobby/lobby_templates.h"

#include "game/lobby/character_unlock_data_manager.h"
#include "game/lobby/map_bg.h"
#include "game/lobby/menu_page_equipment.h"
#include "game/lobby/menu_page_shop.h"
#include "game/lobby/ui_panel_lobby.h"
#include "game/ui/item_setting.h"
#include "game/ui/popup_upper_tips.h"
#include "game/ui/setting_rows.h"

// Joins the panel's own keys with the lists the two pages keep beside their builders, so a sprite
// added to a page belongs in that page's list. Keys are not made unique: "ui_panel" is listed here
// and by EquipmentPageAssets, so it comes back more than once.
std::vector<std::string> LobbyPanelAssets() {
  std::vector<std::string> keys = {
      // the bars and the bottom buttons
      "ui_panel_header", "logo_emblem", "ui_pill", "icon_shard", "ui_list_item_selected", "icon_chest_common",
      "icon_bag", "icon_arrow_right", "icon_setting", "icon_share",
      // the start page and its portraits
      "ui_panel", "ui_portrait_card", "ui_portrait_ring", "icon_lock", "ui_button_primary",
      "ui_button_primary_pressed", "ui_button_disabled", "ui_button_plain", "ui_button_plain_pressed",
      "icon_character_01", "icon_character_02", "icon_character_03", "icon_character_04",
      // the settings rows
      ItemSetting::kTemplate, kLanguageChoiceSprite, kLanguageChosenSprite};
  // The shop's and the equipment page's own.
  for (const auto* more : {&ShopPageAssets(), &EquipmentPageAssets()}) keys.insert(keys.end(), more->begin(), more->end());
  return keys;
}

void RegisterLobbyTemplates() {
  RegisterUIPanelLobbyTemplate();
  RegisterMapBGTemplate();
  // The callback captures nothing, so it stays valid after this function returns, for as long as
  // the manager keeps it.
  CharacterUnlockDataManager::Instance().showUnlockNotice = [](const std::string& icon, const std::string& text) {
    PopupUpperTips::Show(icon, text);
  };
}
