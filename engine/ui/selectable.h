// Buttons and toggles: Listeners (the onClick / onValueChanged lists),
// Selectable (interactable state with a tint and an optional pressed scale),
// Button and Toggle.
//
// A selectable is interactable when its own flag says so and no CanvasGroup
// above it says otherwise. A non-interactable one is drawn with the disabled
// tint, still stops the pointer (it is not transparent), and ignores taps.
//
// Listeners run in the order they were added. A listener may add or remove
// listeners of the same list (a handler that rebinds its own button): the
// change applies from the next call on.
//
// Depends on: graphic.h, pointer_events.h, engine/scene/game_object.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace vt {

template <class... A>
class Listeners {
 public:
  using Fn = std::function<void(A...)>;
  // Returns an id for RemoveListener.
  int AddListener(Fn fn) {
    entries_.push_back({++last_id_, std::move(fn)});
    return last_id_;
  }
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  // Replaces every earlier listener by fn.
  int SetListener(Fn fn) {
    RemoveAllListeners();
    return AddListener(std::move(fn));
  }
  size_t count() const { return entries_.size(); }
  void Invoke(A... args) {
    std::vector<Entry> snapshot = entries_;  // listeners may rebind during the call
    for (auto& e : snapshot) {
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  int last_id_ = 0;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  struct Tints {
    Color normal = Color::white();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.62f, 0.62f, 0.62f, 0.6f};
  };
  // Pictures per state for an Image target (the art has pressed and disabled
  // button sprites). A state with its own picture shows it untinted; a state
  // without one uses the normal picture and its tint.
  struct SpriteStates {
    std::shared_ptr<const Sprite> normal, pressed, disabled;
  };
  using SpriteSlot = std::shared_ptr<const Sprite> SpriteStates::*;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  // The graphic the tint goes to; by default the Graphic on the same object.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { target_ = g; }
  Tints& tints() { return tints_; }
  SpriteStates& sprites() { return sprites_; }
  // Applies the tint and picture of the current state (the setters and the
  // press call it; LateUpdate keeps it right when a canvas group changes).
  void RefreshLook();
  // Scale of the object while pressed (1 = no change). Applied to the
  // Transform's scale on press and undone on release.
  float pressedScale() const { return pressed_scale_; }
  void setPressedScale(float s) { pressed_scale_ = s; }

  // For ui::LoadStateSprites, as Image has for one picture: a ticket per
  // state for a load by key, and its arrival, which fills the state only if
  // no newer request for it came since. SetStatePicture sets a state at once
  // and outdates its load on the way.
  uint64_t TakeLoadTicket(SpriteSlot slot);
  void FinishLoad(SpriteSlot slot, uint64_t ticket, std::shared_ptr<const Sprite> s);
  void SetStatePicture(SpriteSlot slot, std::shared_ptr<const Sprite> s);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void LateUpdate() override { RefreshLook(); }
  void OnDisable() override;

 private:
  uint64_t& TicketOf(SpriteSlot slot);

  ComponentRef<Graphic> target_;  // may sit on another object, freed before this one
  Tints tints_;
  SpriteStates sprites_;
  uint64_t load_tickets_[3] = {0, 0, 0};  // normal, pressed, disabled; 0: none on the way
  float pressed_scale_ = 1;
  Vec2 scale_before_press_{1, 1};
  bool interactable_ = true;
  bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  // What the button itself does on every tap, before its action: its effects
  // (a pulse, a click sound). Kept apart so that rebinding the action
  // (onClick.SetListener) leaves them in place.
  Listeners<> onPress;
  Listeners<> onClick;
  void OnPointerClick(const PointerEvent& e) override;
  // What a tap does, for code and the scripted driver that press it directly.
  void Press();
};

// A two-state switch. A tap flips isOn and tells onValueChanged; the
// optional graphic is shown while on (the switches of the settings page move
// their own dot from onValueChanged).
class Toggle : public Selectable, public PointerClickHandler {
 public:
  Listeners<bool> onValueChanged;
  bool isOn() const { return is_on_; }
  // Sets the state and tells the listeners when it changed.
  void setIsOn(bool on);
  // Sets the state silently (initial display).
  void SetIsOnWithoutNotify(bool on);
  void setGraphic(GameObject* onGraphic) { on_graphic_ = onGraphic; Refresh(); }
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void Refresh();
  bool is_on_ = false;
  ObjectRef on_graphic_;
};

namespace ui {

// Loads the pictures of a button's states by key (an empty key: that state
// has none) and shows the right one as each arrives. A later call replaces
// an earlier one whatever order their loads finish in.
void LoadStateSprites(Selectable& s, const std::string& normalKey, const std::string& pressedKey,
                      const std::string& disabledKey);

}  // namespace ui
}  // namespace vt
