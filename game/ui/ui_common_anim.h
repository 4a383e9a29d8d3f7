// UICommonAnim: the pop-in and pop-out shared by the pop-up panels, for a
// panel that drives it itself (UIPanelBase already does, through the same
// engine effect: engine/ui/panel.h tells its steps and timings).
//
//   anim_ = UICommonAnim(gameObject(), *img_mask, *tran_root);   // in Show
//   anim_.ShowAnim(args);
//   anim_.HideAnim();                                            // in Hide
//
// It keeps weak references, so an animation object outliving its panel does
// nothing. With the player's reduced motion on, both become short fades of
// the content at full size (vt::ui::SetReducedMotion).
//
// Depends on: engine/ui/panel.h, engine/ui/graphic.h, engine/ui/selectable.h.
#pragma once

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class UICommonAnim {
 public:
  UICommonAnim() = default;
  // Stores the parts and finds the mask's button, if it has one.
  UICommonAnim(vt::GameObject& obj_this, vt::Image& img_mask, vt::GameObject& tran_root);

  void ShowAnim(const vt::Args& args = vt::NoArgs());
  void HideAnim();

  vt::Button* btn_mask() const;

 private:
  vt::ObjectRef obj_this_;
  vt::ObjectRef img_mask_;
  vt::ObjectRef tran_root_;
};
