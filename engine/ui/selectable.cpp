// Selectable, Button and Toggle behaviour: pressed and disabled tints, the
// pressed scale, click and value-change listeners.
//
// Depends on: selectable.h, canvas.h (canvas groups), engine/assets/assets.h
// (state pictures by key).
#include "engine/ui/selectable.h"

#include "engine/assets/assets.h"
#include "engine/ui/canvas.h"

namespace vt {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && ui::GroupsAllowInteraction(gameObject());
}

// Falls back to the object's own Graphic when no target was set or the one set no longer exists.
Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

// Disabled is tested before pressed, so a button switched off while held shows the disabled look
// at once.
void Selectable::RefreshLook() {
  Graphic* g = targetGraphic();
  if (!g) return;
  bool disabled = !IsInteractable();
  const std::shared_ptr<const Sprite>& own = disabled ? sprites_.disabled : pressed_ ? sprites_.pressed : sprites_.normal;
  // Without a normal picture there would be nothing to return to after a press, so the Image keeps
  // the sprite it has.
  if (auto* image = dynamic_cast<Image*>(g); image && sprites_.normal) {
    image->setSprite(own ? own : sprites_.normal);
  }
  if (own && (disabled || pressed_)) {
    g->setTint(tints_.normal);  // the state's own picture says it all
    return;
  }
  g->setTint(disabled ? tints_.disabled : pressed_ ? tints_.pressed : tints_.normal);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  // A second press before the release must not get through: with a pressed scale of 0.9 it would
  // save 0.9 as the resting scale and shrink the object to 0.81.
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  if (pressed_scale_ != 1) {
    scale_before_press_ = transform().localScale();
    transform().setLocalScale(scale_before_press_ * pressed_scale_);
  }
  RefreshLook();
}

// Interactability is not asked here, so a button disabled while held still gets its scale back.
void Selectable::OnPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  if (pressed_scale_ != 1) transform().setLocalScale(scale_before_press_);
  RefreshLook();
}

uint64_t& Selectable::TicketOf(SpriteSlot slot) {
  if (slot == &SpriteStates::pressed) return load_tickets_[1];
  if (slot == &SpriteStates::disabled) return load_tickets_[2];
  return load_tickets_[0];
}

// One counter serves all selectables and slots. It is raised before use, so the first ticket is 1
// and 0 stays free to mean that no load is pending.
uint64_t Selectable::TakeLoadTicket(SpriteSlot slot) {
  static uint64_t last = 0;
  return TicketOf(slot) = ++last;
}

void Selectable::FinishLoad(SpriteSlot slot, uint64_t ticket, std::shared_ptr<const Sprite> s) {
  uint64_t& current = TicketOf(slot);
  // If loads 5 and 6 were started for one slot, the slot holds 6: a late 5 is dropped, whichever
  // finishes first.
  if (ticket == 0 || ticket != current) return;  // a newer request came since
  current = 0;
  // A failed load uses up its ticket but leaves the earlier picture in place.
  if (!s) return;
  sprites_.*slot = std::move(s);
  RefreshLook();
}

void Selectable::SetStatePicture(SpriteSlot slot, std::shared_ptr<const Sprite> s) {
  TicketOf(slot) = 0;
  sprites_.*slot = std::move(s);
  RefreshLook();
}

// A button hidden while held must not stay shrunk or dark when it comes back.
void Selectable::OnDisable() { OnPointerUp(PointerEvent{}); }

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onPress.Invoke();
  onClick.Invoke();
}

void Toggle::setIsOn(bool on) {
  if (on == is_on_) return;
  // Stored before the listeners run, so they read the new state, and one that sets the same value
  // again ends at the check above.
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

namespace ui {

void LoadStateSprites(Selectable& s, const std::string& normalKey, const std::string& pressedKey,
                      const std::string& disabledKey) {
  // A load may finish after the selectable is gone, so its callback holds this weak reference; the
  // plain reference s serves only the calls made before this function returns.
  ComponentRef<Selectable> target(&s);
  auto load = [&s, target](const std::string& key, Selectable::SpriteSlot slot) {
    if (key.empty()) {
      s.SetStatePicture(slot, nullptr);
      return;
    }
    uint64_t ticket = s.TakeLoadTicket(slot);
    if (std::shared_ptr<Sprite> cached = Assets::GetSprite(key)) {  // as ui::LoadSprite
      s.FinishLoad(slot, ticket, std::move(cached));
      return;
    }
    Assets::LoadSprite(key, [target, slot, ticket](std::shared_ptr<Sprite> sprite) {
      if (Selectable* sel = target.get()) sel->FinishLoad(slot, ticket, std::move(sprite));
    });
  };
  load(normalKey, &Selectable::SpriteStates::normal);
  load(pressedKey, &Selectable::SpriteStates::pressed);
  load(disabledKey, &Selectable::SpriteStates::disabled);
}

}  // namespace ui
}  // namespace vt
