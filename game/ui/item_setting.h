// ItemSetting: one switch of the settings, a two-state toggle whose dot
// slides between the ends of its track.
//
// Dot: on, black (0, 0, 0, 1) at anchored x = 59; off, white × 0.5, that is
// (0.5, 0.5, 0.5, 0.5), at x = −59. Its y never changes.
//
// A tap: flips m_isOn; stops the dot's running colour and position
// animations and animates it to the new state over 0.2 s; calls the callback
// with the new state; then plays the Click sound. The sound comes last on
// purpose: turning sound effects off silences the click of that very tap,
// and turning them on plays it.
//
// Layout (the "ItemSetting" template, one row 720 × 110):
//   lbl_name       the switch's name (the view that makes the row sets it)
//   btn            the track, the tap area
//   btn/img_dot    the dot
//
// Depends on: engine/ui, engine/tween, game/core/sound_manager.h.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class ItemSetting : public vt::Component {
 public:
  static constexpr const char* kTemplate = "ItemSetting";
  static constexpr float kOnX = 59;
  static constexpr float kOffX = -59;
  static constexpr vt::Color kOnColor{0, 0, 0, 1};
  static constexpr vt::Color kOffColor{0.5f, 0.5f, 0.5f, 0.5f};
  static constexpr float kSlideSeconds = 0.2f;

  vt::ui::Ref<vt::Image> img_dot;
  vt::ui::Ref<vt::Button> btn;
  std::function<void(bool)> m_onValueChanged;
  bool m_isOn = false;

  // Stores the state and the callback, makes the toggle the one tap handler
  // of btn (whatever was bound before) and shows the dot for the state at
  // once, without animation.
  void SetData(bool isOn, std::function<void(bool)> onValueChanged);

  void Awake() override;

 private:
  void OnTap();
  void ShowDot(bool animate);
};

// Registers the "ItemSetting" template.
void RegisterItemSettingTemplate();
