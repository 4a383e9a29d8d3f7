// MenuPageSetting: the settings page of the lobby panel, which shows the same
// switches as the in-run settings panel (setting_rows.h tells how they are
// bound). This is its binding; the lobby panel builds the page:
//
//   BuildSettingRows(page, "itemSettings");
//   page.AddComponent<MenuPageSetting>();
//
// and calls SetData each time it is filled, so the page always shows the
// stored values (music turned off in the lobby shows off in a run too).
//
// Depends on: game/ui/setting_rows.h.
#pragma once

#include <array>

#include "engine/scene/game_object.h"
#include "game/ui/setting_rows.h"

class MenuPageSetting : public vt::Component {
 public:
  static constexpr const char* kListName = "itemSettings";

  // The four switches, in order: music, weather sounds, sound effects, vibration.
  std::array<vt::ui::Ref<ItemSetting>, 4> itemSettings;

  void Awake() override;
  // Binds the switches (and the language and reduced-motion rows) to the
  // stored settings.
  void SetData();

 private:
  SettingRows rows_;
};
