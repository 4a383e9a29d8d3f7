// The shared pop-up animation under the game's names (see ui_common_anim.h).
#include "game/ui/ui_common_anim.h"

#include "engine/ui/panel.h"

// Keeps the mask's object rather than its Image; the component is looked up again at each use.
UICommonAnim::UICommonAnim(vt::GameObject& obj_this, vt::Image& img_mask, vt::GameObject& tran_root)
    : obj_this_(&obj_this), img_mask_(&img_mask.gameObject()), tran_root_(&tran_root) {}

void UICommonAnim::ShowAnim(const vt::Args&) {
  vt::GameObject* panel = obj_this_.get();
  if (!panel) return;
  vt::GameObject* mask = img_mask_.get();
  // Only a missing panel stops the animation; a mask or content root that is gone is passed on as
  // null.
  vt::ui::PopIn(*panel, mask ? mask->GetComponent<vt::Image>() : nullptr, tran_root_.get());
}

void UICommonAnim::HideAnim() {
  vt::GameObject* panel = obj_this_.get();
  if (!panel) return;
  vt::GameObject* mask = img_mask_.get();
  vt::ui::PopOut(*panel, mask ? mask->GetComponent<vt::Image>() : nullptr, tran_root_.get());
}

// Looked up on every call, so the answer follows the mask's present state.
vt::Button* UICommonAnim::btn_mask() const {
  vt::GameObject* mask = img_mask_.get();
  return mask ? mask->GetComponent<vt::Button>() : nullptr;
}
