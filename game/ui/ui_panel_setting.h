// UIPanelSetting: the in-run settings panel, opened from the main panel. It
// shows the same switches as the lobby's settings page and offers to go on
// playing or to leave the run for the lobby.
//
// Show (no arguments): pops in; btn_continue closes the panel; btn_exit
// leaves for the lobby (GameManager.ReturnToMenu, through
// UIHooks::returnToMenu), the run kept so it can be continued; the switches
// are bound to the stored settings (setting_rows.h), replacing every earlier
// binding, so showing it again leaves each button one handler. The back key
// closes it as btn_continue does. A tap outside the content does nothing.
//
// Layout (the "UIPanelSetting" template):
//   img_mask, tran_root                 the pop-up frame
//   tran_root/lbl_title
//   tran_root/tran_settings/item_settings/0 … /3, …/item_reduced_motion, …/lang/btn_lang_*
//   tran_root/btn_continue, tran_root/btn_exit
//
// Depends on: game/ui/ui_panel_base.h, game/ui/setting_rows.h,
// game/ui/dialog_layout.h, game/ui/ui_hooks.h.
#pragma once

#include <array>

#include "engine/ui/selectable.h"
#include "game/ui/setting_rows.h"
#include "game/ui/ui_panel_base.h"

class UIPanelSetting : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelSetting";

  vt::ui::Ref<vt::Button> btn_continue;
  vt::ui::Ref<vt::Button> btn_exit;
  // Music, weather sounds, sound effects, vibration: the lobby page's order.
  std::array<vt::ui::Ref<ItemSetting>, 4> item_settings;

  void Awake() override;

 protected:
  void OnShow(const vt::Args& args) override;

 private:
  SettingRows rows_;
};

// Registers the "UIPanelSetting" template.
void RegisterUIPanelSettingTemplate();
