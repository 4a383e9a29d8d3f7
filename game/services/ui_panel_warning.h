// UIPanelWarning: asks the player to confirm an action that the rules predict
// will be fatal (sleeping on the bench, eating something harmful) and names
// the attribute that would fall to zero.
//
// Show(args), exactly three elements:
//   [0] int32_t (or SaveData::PlayerStatusType): the endangered attribute,
//       which is also an effect id (1 health, 3 satiety);
//   [1] WarningDetectAction (or its int32_t): what the player is about to do;
//   [2] std::function<void()>: what to run if the player goes ahead (an empty
//       one, or anything else, makes "yes" only close the dialog).
// lbl_desc reads "ui.panel.warning.02" filled with the attribute's name and
// the action's text ("ui.panel.warning.05" Sleep, "…06" TrashGame, "…07"
// Eat), each in the game's warning red (UNI_RED); another action leaves the
// second argument empty. The dialog's body is the dark danger panel, so the
// red reads.
//
// btn_yes closes the dialog, then runs the action: once, whatever is tapped
// during the pop-out. btn_cancel, a tap on the dimmed background (btn_mask)
// and the back key only close it. Each opening replaces the action and
// rebuilds the text; a language change while it is shown rebuilds it too.
//
// Depends on: game/ui/ui_panel_base.h, game/ui/dialog_layout.h,
// game/core/i18n_data_manager.h, game/core/const.h, game/config (EffectCfg).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/core/game_types.h"
#include "game/ui/ui_panel_base.h"

class UIPanelWarning : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelWarning";

  vt::ui::Ref<vt::Button> btn_mask;
  vt::ui::Ref<vt::Label> lbl_desc;
  vt::ui::Ref<vt::Button> btn_yes;
  vt::ui::Ref<vt::Button> btn_cancel;

  void Awake() override;
  // Reads the three arguments, fills the text and binds the buttons.
  void SetData(const vt::Args& args);

  // The whole message for an attribute and an action, as lbl_desc shows it.
  static std::string WarningText(int32_t attribute, WarningDetectAction action);

 protected:
  void OnShow(const vt::Args& args) override;
  void OnLanguageChanged() override;

 private:
  int32_t attribute_ = 0;
  WarningDetectAction action_ = WarningDetectAction::None;
  std::function<void()> confirm_;
};

// Registers the "UIPanelWarning" template.
void RegisterUIPanelWarningTemplate();
