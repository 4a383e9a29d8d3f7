// UIPanelWin: the end of a run that lasted the seven days.
//
// Show (no arguments used): the win sound plays. btn_share sends the share
// (SDKManager::Share with the empty text and no reward) and logs "Win Share";
// btn_restart calls GameManager::GameRestart (back to the lobby, no run to
// continue). The flow drops the run record and unlocks what a win unlocks
// right after showing this panel, so the panel reads nothing of the run.
// Neither the back key nor a tap outside closes it: the run is over, and
// the restart is the way on.
//
// Depends on: game/ui/ui_panel_base.h, game/ads/sdk_manager.h,
// game/flow/game_manager.h, game/core/sound_manager.h.
#pragma once

#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Image;
class Button;
}  // namespace vt

class UIPanelWin : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelWin";

  UIPanelWin() : UIPanelBase({.popup = true, .backCloses = false}) {}

  vt::ui::Ref<vt::Button> btn_share;
  vt::ui::Ref<vt::Button> btn_restart;
  vt::ui::Ref<vt::Image> img_mask;
  vt::ObjectRef tran_root;

  void Awake() override;

 protected:
  void OnShow(const vt::Args& args) override;
};

// Registers the "UIPanelWin" template.
void RegisterUIPanelWinTemplate();
