// Selectable, Button and Toggle behaviour: pressed and disabled tints, the
// pressed scale, click and value-change listeners.
//
// Depends on: selectable.h, canvas.h (canvas groups).
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"

namespace vt {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && ui::GroupsAllowInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
  if (target_) return target_;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!IsInteractable()) {
    g->setTint(tints_.disabled);
  } else {
    g->setTint(pressed_ ? tints_.pressed : tints_.normal);
  }
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  if (pressed_scale_ != 1) {
    scale_before_press_ = transform().localScale();
    transform().setLocalScale(scale_before_press_ * pressed_scale_);
  }
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  if (pressed_scale_ != 1) transform().setLocalScale(scale_before_press_);
  RefreshTint();
}

// A button hidden while held must not stay shrunk or dark when it comes back.
void Selectable::OnDisable() { OnPointerUp(PointerEvent{}); }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Toggle::setIsOn(bool on) {
  if (on == is_on_) return;
  is_on_ = on;
  Refresh();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  Refresh();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  setIsOn(!is_on_);
}

void Toggle::Refresh() {
  if (GameObject* g = on_graphic_.get()) g->SetActive(is_on_);
}

}  // namespace vt
