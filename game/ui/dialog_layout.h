// Layout helpers the game's dialogs share: labels and buttons whose words are
// fixed text keys, so they follow the language (i18nText), and buttons that
// pulse and click when tapped (ButtonEffect).
//
//   AddTextLabel(root, "ui.setting.01", {.name = "lbl_title", .size = 48, ...});
//   AddTextButton(root, "ui.setting.06", {.name = "btn_continue", .sprite = "ui_button_primary", ...});
//
// The key comes second and is written out, so the check of the code's text
// keys (tests/game/config/text_args_test.cpp) can read it.
//
// Depends on: engine/ui/build.h, game/core/i18n_text.h, game/ui/button_effect.h.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/ui/build.h"

namespace vt {
class Label;
class Button;
}  // namespace vt

namespace dialog {

// Text on the light paper of the panels: the game's normal black.
vt::Color Ink();
// Text on the primary (brick) buttons.
vt::Color OnPrimary();

// Runs build under parent, or, for a template made as a root (parent
// nullptr), under a holder it then leaves, so the tree build made stands on
// its own. Answers what build made.
vt::GameObject& BuildUnder(vt::GameObject* parent, const std::function<vt::GameObject&(vt::GameObject&)>& build);

// A label showing the text of key.
vt::Label& AddTextLabel(vt::GameObject& parent, const char* key, const vt::ui::LabelDesc& desc);
// A button with the pulse, and a caption "lbl" showing the text of key in
// desc.textSize and desc.textColor.
vt::Button& AddTextButton(vt::GameObject& parent, const char* key, const vt::ui::ButtonDesc& desc);

}  // namespace dialog
