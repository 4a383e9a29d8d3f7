// The tapped-button pulse (see button_effect.h).
#include "game/ui/button_effect.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/sound_manager.h"

namespace {

// Down to kDimAlpha and back up, in the reduced-motion fade's time.
void Dim(vt::GameObject& obj) {
  auto* group = obj.GetComponent<vt::CanvasGroup>();
  if (!group) group = &obj.AddComponent<vt::CanvasGroup>();
  group->setAlpha(1);
  vt::DOFade(*group, ButtonEffect::kDimAlpha, vt::ui::kReducedMotionSeconds / 2)
      .SetLoops(2, vt::LoopType::Yoyo)
      .SetEase(vt::Ease::Linear);
}

}  // namespace

void ButtonEffect::Awake() {
  auto* button = gameObject().GetComponent<vt::Button>();
  if (!button) {
    vt::log::error("ui", gameObject().path() + ": ButtonEffect needs a button on its object");
    return;
  }
  // The button lives exactly as long as this component: the same object owns both.
  button->onPress.AddListener([this] { Play(); });
}

void ButtonEffect::Play() {
  vt::Tweens::Kill(&gameObject(), true);
  if (vt::ui::ReducedMotion()) {
    Dim(gameObject());
  } else {
    vt::DOPunchScale(transform(), {kPunch, kPunch}, kSeconds, kVibrato, kElasticity);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Click);
}
