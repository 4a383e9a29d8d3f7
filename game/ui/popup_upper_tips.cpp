// The sliding notice (see popup_upper_tips.h).
//
// Index:
//   [layout]     the "popup_upper_tips" template
//   [behaviour]  showing one notice
#include "game/ui/popup_upper_tips.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/asset_manager.h"
#include "game/core/const.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_hooks.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

constexpr const char* kBackground = "ui_tooltip";

vt::GameObject* BuildNotice(vt::GameObject* parent) {
  // Hangs from the top edge by its bottom, so y = 43 keeps it just out of sight.
  vt::GameObject& notice = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddImage(host, {.name = PopupUpperTips::kTemplate,
                                   .sprite = kBackground,
                                   .raycast = false,  // taps go through to the screen below
                                   .anchor = vt::ui::kTopCenter,
                                   .pivot = {0.5f, 0},
                                   .box = {700, 150},
                                   .pos = {0, PopupUpperTips::kHiddenY}})
        .gameObject();
  });
  // Made without a sprite, as each notice brings its own icon in Play. The icon covers x 24 to 134
  // and the text starts at 150, which leaves a gap of 16.
  vt::ui::AddImage(notice, {.name = "img_icon",
                            .type = vt::Image::Type::Simple,
                            .raycast = false,
                            .preserveAspect = true,
                            .anchor = vt::ui::kMidLeft,
                            .box = {110, 110},
                            .pos = {24, 0}});
  vt::ui::AddLabel(notice, {.name = "lbl_tips",
                            .size = 32,
                            .color = Const::UNI_BLACK,
                            .halign = vt::HAlign::Left,
                            .wrap = true,
                            .anchor = vt::ui::kMidLeft,
                            .box = {520, 124},
                            .pos = {150, 0}});
  // Added after the icon and the label, which Awake looks up by name.
  notice.AddComponent<PopupUpperTips>();
  return &notice;
}

}  // namespace

// Only the background is listed: the icon differs from notice to notice and is fetched by key in
// Play.
void RegisterPopupUpperTipsTemplate() { vt::Templates::Register(PopupUpperTips::kTemplate, BuildNotice, {kBackground}); }

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void PopupUpperTips::Awake() {
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "img_icon");
  lbl_tips = vt::ui::Bind<vt::Label>(gameObject(), "lbl_tips");
}

// Finds the parent through the popupRoot hook, which may be unset or answer null; both cases log
// an error and show nothing. Otherwise the overload below does the work.
vt::GameObject* PopupUpperTips::Show(const std::string& iconKey, const std::string& text) {
  vt::GameObject* root = UIHooks::popupRoot ? UIHooks::popupRoot() : nullptr;
  if (!root) {
    vt::log::error("ui", "a notice has nowhere to go: UIManager.popup_root is not set");
    return nullptr;
  }
  return Show(*root, iconKey, text);
}

// Each call makes a new instance, so a second notice does not change the text or restart the
// animation of one already showing. The notice destroys itself when its animation ends, so the
// returned pointer must not be kept beyond that. The result is nullptr if the template could not
// be made or a part is missing.
vt::GameObject* PopupUpperTips::Show(vt::GameObject& parent, const std::string& iconKey, const std::string& text) {
  vt::GameObject* obj = AssetManager::Instance().Instantiate(kTemplate, &parent);
  auto* notice = obj ? obj->GetComponent<PopupUpperTips>() : nullptr;
  if (!notice || !notice->img_icon || !notice->lbl_tips) return nullptr;  // the manager or Bind said why
  // Both parts are known to be bound here, which is why Play uses them without checking.
  notice->Play(iconKey, text);
  return obj;
}

// Fills the notice, puts it at its starting place and then picks one of two animations. It does
// not wait for the picture: text and movement start at once and the icon joins when it is loaded.
void PopupUpperTips::Play(const std::string& iconKey, const std::string& text) {
  lbl_tips->setText(text);
  // An icon without its picture would show as a plain white square: it stays
  // hidden until the picture arrives, and for good if it never does.
  img_icon->gameObject().SetActive(false);
  // The callback holds a reference of its own to the icon instead of this, because the picture may
  // arrive after the notice has destroyed itself; get() then answers null and the callback does
  // nothing.
  vt::ui::Ref<vt::Image> icon = img_icon;
  vt::Routines::Start(AssetManager::Instance().GetObjectAsync<vt::Sprite>(iconKey,
                                                                         [icon](std::shared_ptr<vt::Sprite> sprite) {
                                                                           vt::Image* image = icon.get();
                                                                           if (!image || !sprite) return;
                                                                           image->setSprite(sprite);
                                                                           image->gameObject().SetActive(true);
                                                                         }),
                      &gameObject());
  transform().setLocalScale({1, 1});
  // Slide animates from the current position, so the notice has to be at kHiddenY before it
  // starts. Fade moves it to kShownY itself.
  vt::ui::RectOf(gameObject()).setAnchoredPosition({0, kHiddenY});
  if (vt::ui::ReducedMotion()) {
    Fade();
  } else {
    Slide();
  }
}

void PopupUpperTips::Slide() {
  vt::RectTransform& rt = vt::ui::RectOf(gameObject());
  vt::ObjectRef self(&gameObject());
  vt::Sequence::Create()
      .Append(vt::DOAnchorPosY(rt, kShownY, kInSeconds).SetEase(vt::Ease::OutBack))
      .AppendInterval(kStaySeconds)
      .Append(vt::DOAnchorPosY(rt, kHiddenY, kOutSeconds))
      .SetTarget(&gameObject())
      .OnComplete([self] {
        // The end of the sequence is what removes the notice. The object is reached through a
        // reference, so one that was destroyed earlier, for instance with its parent, is not
        // destroyed twice.
        if (vt::GameObject* obj = self.get()) vt::GameObject::Destroy(*obj);
      });
}

void PopupUpperTips::Fade() {
  vt::RectTransform& rt = vt::ui::RectOf(gameObject());
  // Goes straight to its shown place without moving; the zero alpha set below keeps it invisible
  // until the first fade begins.
  rt.setAnchoredY(kShownY);
  // The group fades background, icon and text as one. Show plays each new notice once and the
  // template has no group, so there is none to look for first.
  vt::CanvasGroup& group = gameObject().AddComponent<vt::CanvasGroup>();
  group.setAlpha(0);
  // The fades take the slides' place and the stay grows by what they save,
  // so the notice lasts as long either way.
  const float fade = vt::ui::kReducedMotionSeconds;
  // Fade, stay and fade add up to kInSeconds + kStaySeconds + kOutSeconds, the length of Slide.
  // When changing these times, keep that sum above two fades, or the stay would drop to zero or
  // below.
  const float stay = kInSeconds + kStaySeconds + kOutSeconds - 2 * fade;
  vt::ObjectRef self(&gameObject());
  vt::Sequence::Create()
      .Append(vt::DOFade(group, 1, fade))
      .AppendInterval(stay)
      .Append(vt::DOFade(group, 0, fade))
      .SetTarget(&gameObject())
      .OnComplete([self] {
        if (vt::GameObject* obj = self.get()) vt::GameObject::Destroy(*obj);
      });
}
