// Panel openings and the shared pop-in / pop-out (see panel.h).
//
// Depends on: panel.h, canvas.h, graphic.h, selectable.h, event_system.h, ui_tweens.h,
// engine/tween/tween.h, engine/core/log.h.
#include "engine/ui/panel.h"

#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"

namespace vt::ui {
namespace {

constexpr float kPopInSeconds = 0.3f;
constexpr float kPopOutSeconds = 0.2f;
constexpr float kMaskFadeSeconds = 0.3f;
constexpr float kMaskOpacity = 0.7f;

void SetMaskTappable(Image* mask, bool on) {
  if (!mask) return;
  if (auto* button = mask->gameObject().GetComponent<Button>()) button->setInteractable(on);
}

// "Where they stand": nothing jumps to its end, and no completion (the
// deactivation of a pop-out) runs.
void StopTweens(Image* mask, GameObject* content) {
  if (content) Tweens::Kill(content, false);
  if (mask) Tweens::Kill(&mask->gameObject(), false);
}

bool reduced_motion = false;

// The content's group for the reduced-motion fades; made on first need.
CanvasGroup& FadeGroup(GameObject& content) {
  if (auto* group = content.GetComponent<CanvasGroup>()) return *group;
  return content.AddComponent<CanvasGroup>();
}

// Scale 0 then up, springing; or, with reduced motion, full size and clear
// then faded in. Either way a fade the other mode left half done is undone.
void ContentIn(GameObject& content) {
  if (reduced_motion) {
    content.transform().setLocalScale({1, 1});
    CanvasGroup& group = FadeGroup(content);
    group.setAlpha(0);
    DOFade(group, 1, kReducedMotionSeconds);
    return;
  }
  if (auto* group = content.GetComponent<CanvasGroup>()) group->setAlpha(1);
  content.transform().setLocalScale({0, 0});
  DOScale(content.transform(), 1.0f, kPopInSeconds).SetEase(Ease::OutBack);
}

// From full size down to nothing (or, with reduced motion, from opaque to
// clear), then done.
void ContentOut(GameObject& content, std::function<void()> done) {
  content.transform().setLocalScale({1, 1});
  if (reduced_motion) {
    CanvasGroup& group = FadeGroup(content);
    group.setAlpha(1);
    DOFade(group, 0, kReducedMotionSeconds).OnComplete(std::move(done));
    return;
  }
  if (auto* group = content.GetComponent<CanvasGroup>()) group->setAlpha(1);
  DOScale(content.transform(), 0.0f, kPopOutSeconds).OnComplete(std::move(done));
}

}  // namespace

void SetReducedMotion(bool on) { reduced_motion = on; }
bool ReducedMotion() { return reduced_motion; }

void PopIn(GameObject& panel, Image* mask, GameObject* content) {
  StopTweens(mask, content);
  if (content) ContentIn(*content);
  panel.SetActive(true);
  if (mask) DOFade(*mask, kMaskOpacity, kMaskFadeSeconds);
  SetMaskTappable(mask, true);
}

void PopOut(GameObject& panel, Image* mask, GameObject* content) {
  SetMaskTappable(mask, false);
  StopTweens(mask, content);
  if (!content) {
    panel.SetActive(false);
    return;
  }
  if (mask) DOFade(*mask, 0, kMaskFadeSeconds);
  ObjectRef target(&panel);
  ContentOut(*content, [target] {
    if (GameObject* p = target.get()) p->SetActive(false);
  });
}

void Panel::Show(const Args& args) {
  if (bind_failed_) {
    log::error("ui", gameObject().name() + ": not shown, its layout lacks fields it binds (logged above)");
    return;
  }
  EndOpening();
  shown_ = true;
  if (style_.popup && FindPopupParts())
    PopIn(gameObject(), mask_.get(), content_.get());
  else
    gameObject().SetActive(true);
  if (style_.backCloses) {
    // The listener outlives this call; it checks that the panel still exists.
    ObjectRef self(&gameObject());
    back_id_ = AddBackListener([self, this] { return self && shown_ && OnBack(); });
  }
  OnShow(args);
}

void Panel::Hide() {
  bool was_shown = shown_;
  EndOpening();
  shown_ = false;
  if (was_shown) OnHide();
  if (!gameObject().activeSelf()) return;  // already hidden: HideAll asks every panel
  if (style_.popup && FindPopupParts()) {
    // Asked again while its pop-out runs (HideAll): let that one finish
    // rather than snapping the content back to full size.
    if (!was_shown && Tweens::IsTweening(content_.get())) return;
    PopOut(gameObject(), mask_.get(), content_.get());
    return;
  }
  gameObject().SetActive(false);
}

void Panel::OnDestroy() { EndOpening(); }

void Panel::BindClick(Button& button, std::function<void()> fn) { button.onClick.SetListener(std::move(fn)); }

bool Panel::BindClick(std::string_view path, std::function<void()> fn) {
  Ref<Button> button = ui::Bind<Button>(gameObject(), path);
  if (!button) return false;
  BindClick(*button, std::move(fn));
  return true;
}

void Panel::ReleaseOnHide(std::function<void()> release) {
  if (release) releases_.push_back(std::move(release));
}

void Panel::EndOpening() {
  RemoveBackListener(back_id_);
  back_id_ = 0;
  // A release may register another (it should not), so take the list first.
  std::vector<std::function<void()>> releases = std::move(releases_);
  releases_.clear();
  for (auto& release : releases) release();
}

bool Panel::FindPopupParts() {
  if (mask_ && content_) return true;
  GameObject& self = gameObject();
  GameObject* mask = self.Find("img_mask");
  GameObject* content = self.Find("tran_root");
  if (!mask || !content || !mask->GetComponent<Image>()) {
    log::error("ui", self.name() + ": a pop-up needs img_mask (an image) and tran_root; shown without the effect");
    style_.popup = false;  // said once; the panel still opens and closes
    return false;
  }
  mask_ = Ref<Image>(*mask->GetComponent<Image>(), self.name() + ": img_mask");
  content_ = ObjectRef(content);
  return true;
}

}  // namespace vt::ui
