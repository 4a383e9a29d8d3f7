// ButtonEffect: the springy pulse and click sound of a tapped button. Put it
// on the button's object after the vt::Button; it listens to the button's own
// taps (onPress), so a panel rebinding the button's action keeps it.
//
// On each tap (only an interactable button takes one):
//   1. every running animation of the button jumps to its end (a second tap
//      restarts the pulse from the rest scale);
//   2. a scale punch of 0.2 on each axis over 0.2 s, 10 oscillations,
//      elasticity 1 (the tween facility's standard punch);
//   3. the Click sound effect.
// With reduced motion the punch becomes a short dim of the button and back.
//
// Depends on: engine/ui (selectable, canvas, panel's reduced-motion switch),
// engine/tween, game/core/sound_manager.h.
#pragma once

#include "engine/scene/game_object.h"

class ButtonEffect : public vt::Component {
 public:
  static constexpr float kPunch = 0.2f;
  static constexpr float kSeconds = 0.2f;
  static constexpr int kVibrato = 10;
  static constexpr float kElasticity = 1;
  // How far the reduced-motion dim goes.
  static constexpr float kDimAlpha = 0.6f;

  void Awake() override;
  // The pulse and the sound of one tap.
  void Play();
};
