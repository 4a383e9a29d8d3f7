// The floating text. See damager_effect.h.
#include "game/trash/damager_effect.h"

#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

const vt::Color kPlate = vt::Color::hex(0x120d0d).with_alpha(0.85f);
constexpr float kRise = 90;

vt::GameObject* BuildDamagerEffect(vt::GameObject* parent) {
  // A floating text lives on a panel; it has no place of its own.
  if (!parent) return nullptr;
  vt::GameObject& fx = vt::ui::AddElement(*parent, {.name = DamagerEffect::kTemplate, .anchor = vt::ui::kCenter,
                                                    .box = {300, 120}});
  fx.AddComponent<vt::CanvasGroup>();
  vt::ui::AddImage(fx, {.name = "img_plate", .color = kPlate, .raycast = false, .anchor = vt::ui::kCenter,
                        .box = {260, 70}});
  vt::ui::AddLabel(fx, {.name = "lbl_val", .size = 40, .anchor = vt::ui::kCenter, .box = {300, 120}});
  fx.AddComponent<DamagerEffect>();
  return &fx;
}

}  // namespace

void RegisterDamagerEffectTemplate() { vt::Templates::Register(DamagerEffect::kTemplate, BuildDamagerEffect); }

void DamagerEffect::Awake() { lbl_val = vt::ui::Bind<vt::Label>(gameObject(), "lbl_val"); }

void DamagerEffect::SetData(int32_t val, bool isHp) { SetText("-" + std::to_string(val), isHp ? clr_hp : clr_satiety); }

void DamagerEffect::SetDataRec(int32_t val, bool isHp) {
  (void)isHp;  // recovery has one colour for both
  SetText("+" + std::to_string(val), clr_rec);
}

void DamagerEffect::SetText(const std::string& text, vt::Color color) {
  if (!lbl_val) return;
  lbl_val->setText(text);
  lbl_val->setColor(color);
  // The plate fits the text: two lines for the mushroom's tip.
  vt::RectTransform& plate = vt::ui::RectOf(*gameObject().Find("img_plate"));
  const vt::Vec2 size = lbl_val->textSize();
  plate.setSizeDelta({size.x + 36, size.y + 16});
  Float();
}

void DamagerEffect::Float() {
  if (floating_) return;
  floating_ = true;
  vt::RectTransform& rt = vt::ui::RectOf(gameObject());
  vt::DOAnchorPosY(rt, rt.anchoredPosition().y + kRise, static_cast<float>(kLife)).SetEase(vt::Ease::OutCubic);
  // It leaves by shrinking rather than fading: a half-faded red on its dark
  // plate would read worse than either end, and the number stays crisp until
  // it is gone.
  vt::DOScale(transform(), 0.0f, 0.25f).SetDelay(static_cast<float>(kLife) - 0.25f).SetEase(vt::Ease::InBack);
}
