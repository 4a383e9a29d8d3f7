// Panels: a component on a panel's top object that opens and closes it the
// one way every panel does, so no panel can forget a step.
//
//   Show(args)  ends any opening still in progress, then: pop-in (or plain
//               activation), listens to the back key, runs OnShow(args)
//   Hide()      stops listening to the back key, releases what this opening
//               registered (ReleaseOnHide), runs OnHide, then pop-out (or
//               plain deactivation). Harmless on a hidden panel.
//
// A panel binds its buttons anew on each opening (BindClick replaces what the
// last opening bound), so a reused panel never runs an old handler twice.
// Anything else that must end with the opening (a bus subscription, a
// routine) hands its release to ReleaseOnHide; the game's panel base does this
// for the bus.
//
// Pop-in and pop-out are the shared effect of the pop-up panels, on the
// panel's "img_mask" (the dimming layer) and "tran_root" (the content):
//   PopIn   stop the content's and mask's tweens where they stand; content
//           scale 0; activate the panel; content to scale 1 in 0.3 s (OutBack);
//           mask to opacity 0.7 in 0.3 s; the mask's button takes taps again
//   PopOut  the mask's button stops taking taps; stop the tweens where they
//           stand; content scale 1; mask to opacity 0 in 0.3 s; content to
//           scale 0 in 0.2 s (the default ease), then deactivate the panel,
//           before the mask's fade has ended
// Showing again during a pop-out cancels it (the panel is not deactivated);
// hiding during a pop-in starts the pop-out from full size.
//
// Reduced motion (a player's setting, for those whom zooming and springing
// makes unwell): the content stays at full size and fades in and out instead
// (a CanvasGroup on it, added when first needed) in kReducedMotionSeconds;
// the mask fades as always, and the interruptions behave the same way.
// Other effects that move or spring (a button's punch, a sliding notice) ask
// ReducedMotion() and fade as well.
//
// Depends on: engine/scene, engine/core/args.h, bind.h, graphic.h,
// selectable.h, event_system.h (back key), engine/tween (in the .cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Button;
}  // namespace vt

namespace vt::ui {

// The shared pop-in and pop-out on explicit parts (see above). mask and
// content may be nullptr; the panel is simply (de)activated then.
void PopIn(GameObject& panel, Image* mask, GameObject* content);
void PopOut(GameObject& panel, Image* mask, GameObject* content);

// The reduced-motion switch, read by every effect when it starts (so a change
// applies from the next pop-in, punch or notice on). Off by default.
void SetReducedMotion(bool on);
bool ReducedMotion();
// How long the fades last that stand in for motion.
inline constexpr float kReducedMotionSeconds = 0.15f;

// How a panel opens and closes.
struct PanelStyle {
  bool popup = true;       // pop-in and pop-out on img_mask and tran_root; false: (de)activate at once
  bool backCloses = true;  // the back key hides it while it is shown
};

class Panel : public Component {
 public:
  explicit Panel(PanelStyle style = {}) : style_(style) {}

  void Show(const Args& args = NoArgs());
  void Hide();
  // Between Show and Hide.
  bool shown() const { return shown_; }

  void OnDestroy() override;

 protected:
  // What the panel does on each opening and closing.
  virtual void OnShow(const Args& args) { (void)args; }
  virtual void OnHide() {}
  // The back key while shown; answer false to let it go to the listener below.
  virtual bool OnBack() {
    Hide();
    return true;
  }

  // Bind<T> relative to the panel's object. A miss is logged once and the
  // panel then refuses to open, so handlers never meet an empty field.
  template <class T>
  Ref<T> Bind(std::string_view path) {
    Ref<T> ref = ui::Bind<T>(gameObject(), path);
    if (!ref) bind_failed_ = true;
    return ref;
  }
  // For fields a helper bound (one that binds several at once): a miss
  // there refuses the panel as a miss of Bind does.
  void NoteBindFailed() { bind_failed_ = true; }
  // Makes fn the one click action of the button for this opening.
  void BindClick(Button& button, std::function<void()> fn);
  // The same for the button at path below the panel; false (logged) when missing.
  bool BindClick(std::string_view path, std::function<void()> fn);
  // Runs release when this opening ends (Hide, the next Show, or destruction).
  void ReleaseOnHide(std::function<void()> release);

 private:
  void EndOpening();
  // Finds img_mask and tran_root for the pop-up effect; false (logged) when missing.
  bool FindPopupParts();

  PanelStyle style_;
  bool shown_ = false;
  bool bind_failed_ = false;
  int back_id_ = 0;
  Ref<Image> mask_;
  ObjectRef content_;
  std::vector<std::function<void()>> releases_;
};

}  // namespace vt::ui
