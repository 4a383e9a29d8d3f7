// The lobby's settings page (see menu_page_setting.h).
#include "game/ui/menu_page_setting.h"

void MenuPageSetting::Awake() {
  rows_.Bind(gameObject(), kListName);
  itemSettings = rows_.switches;
}

void MenuPageSetting::SetData() { rows_.SetData(); }
