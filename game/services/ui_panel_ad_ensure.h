// UIPanelAdEnsure: asks the player to confirm before a rewarded video is
// shown. Its words are fixed ("ui.panel.adensure.01" and its two buttons);
// no text is set by code.
//
// Show(args), one element: std::function<void()>, what to run when the player
// confirms (normally a request for a rewarded video). Anything else, or none,
// makes "yes" only close the dialog.
//
// btn_yes runs the action, then closes the dialog: the other order from the
// warning, so the video has begun by the time the dialog goes. It runs once,
// whatever is tapped during the pop-out. btn_no, a tap on the dimmed
// background (btn_mask) and the back key only close it. Each opening
// replaces the action.
//
// Depends on: game/ui/ui_panel_base.h, game/ui/dialog_layout.h.
#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "game/ui/ui_panel_base.h"

class UIPanelAdEnsure : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelAdEnsure";

  vt::ui::Ref<vt::Button> btn_yes;
  vt::ui::Ref<vt::Button> btn_no;
  vt::ui::Ref<vt::Button> btn_mask;

  void Awake() override;

 protected:
  void OnShow(const vt::Args& args) override;

 private:
  std::function<void()> confirm_;
};

// Registers the "UIPanelAdEnsure" template.
void RegisterUIPanelAdEnsureTemplate();
