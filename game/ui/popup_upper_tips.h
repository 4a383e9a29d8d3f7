// PopupUpperTips: a notice that slides down from the top of the screen, stays
// two seconds and slides back up, then goes away. Used when a character is
// unlocked and when the tutorial ends.
//
//   PopupUpperTips::Show("icon_character_01", text);
//
// Show makes the notice from the cached "popup_upper_tips" template (a run's
// loading caches it) under UIManager.popup_root (UIHooks::popupRoot) and:
//   - sets the text at once and starts loading the icon by its key; the icon
//     appears when it arrives, and a key that cannot be loaded leaves the
//     notice with its text and no icon;
//   - anchored position (0, 43), just above the top edge; y to −221 over
//     0.4 s (out-back), 2 s still, back to 43 over 0.3 s (the default ease),
//     then the notice is destroyed: 2.7 s in all;
//   - with reduced motion it fades in at −221 and out again in place of the
//     slides, over the same 2.7 s.
// Notices shown close together run on their own and overlap.
//
// Depends on: game/core/asset_manager.h, game/ui/ui_hooks.h, engine/ui,
// engine/tween, engine/time/routines.h.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

class PopupUpperTips : public vt::Component {
 public:
  static constexpr const char* kTemplate = "popup_upper_tips";
  static constexpr float kHiddenY = 43;
  static constexpr float kShownY = -221;
  static constexpr float kInSeconds = 0.4f;
  static constexpr float kStaySeconds = 2;
  static constexpr float kOutSeconds = 0.3f;

  // One notice under UIManager.popup_root; nullptr (logged) when there is no
  // popup root or the template is not cached.
  static vt::GameObject* Show(const std::string& iconKey, const std::string& text);
  // The same under a given container.
  static vt::GameObject* Show(vt::GameObject& parent, const std::string& iconKey, const std::string& text);

  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Label> lbl_tips;

  void Awake() override;

 private:
  void Play(const std::string& iconKey, const std::string& text);
  void Slide();
  void Fade();
};

// Registers the "popup_upper_tips" template.
void RegisterPopupUpperTipsTemplate();
