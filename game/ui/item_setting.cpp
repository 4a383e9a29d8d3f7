// One settings switch (see item_setting.h).
//
// Index:
//   [layout]     the "ItemSetting" template
//   [behaviour]  binding and tapping
#include "game/ui/item_setting.h"

#include <utility>

#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/const.h"
#include "game/ui/dialog_layout.h"
#include "game/core/sound_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

constexpr const char* kTrack = "ui_bar_bg";
constexpr const char* kDot = "ui_toggle_knob";

vt::GameObject* BuildItemSetting(vt::GameObject* parent) {
  vt::GameObject& row = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return vt::ui::AddElement(host, {.name = ItemSetting::kTemplate, .anchor = vt::ui::kTopCenter, .box = {720, 110}});
  });
  vt::ui::AddLabel(row, {.name = "lbl_name",
                         .size = 34,
                         .color = Const::UNI_BLACK,
                         .halign = vt::HAlign::Left,
                         .anchor = vt::ui::kMidLeft,
                         .box = {460, 80},
                         .pos = {16, 0}});
  // The track is wider than the dot's travel, so the dot sits inside it at
  // either end, and taller than a finger needs.
  vt::Button& track = vt::ui::AddButton(row, {.name = "btn", .sprite = kTrack, .anchor = vt::ui::kMidRight,
                                              .box = {200, 88}, .pos = {-16, 0}});
  track.tints().pressed = vt::Color{0.9f, 0.9f, 0.9f, 1};
  // The dot starts in the off look, matching m_isOn's initial false. Its centre travels 59 either
  // way and its half width is 36, so it reaches 95 of the track's half width of 100. It takes no
  // raycasts, so a tap on it goes to the track.
  vt::ui::AddImage(track.gameObject(), {.name = "img_dot",
                                        .sprite = kDot,
                                        .color = ItemSetting::kOffColor,
                                        .type = vt::Image::Type::Simple,
                                        .raycast = false,
                                        .anchor = vt::ui::kCenter,
                                        .box = {72, 72},
                                        .pos = {ItemSetting::kOffX, 0}});
  // Added once the children exist, since Awake finds them by the names and nesting given above:
  // renaming or moving one means changing its path there too.
  row.AddComponent<ItemSetting>();
  return &row;
}

}  // namespace

// The list names both sprites the builder uses; a sprite added to the builder belongs here too, so
// that it is loaded with the template.
void RegisterItemSettingTemplate() { vt::Templates::Register(ItemSetting::kTemplate, BuildItemSetting, {kTrack, kDot}); }

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void ItemSetting::Awake() {
  img_dot = vt::ui::Bind<vt::Image>(gameObject(), "btn/img_dot");
  btn = vt::ui::Bind<vt::Button>(gameObject(), "btn");
}

// Filling the row does not call onValueChanged: only a tap does. It may be called again to rebind
// the row, as the new listener replaces the old one.
void ItemSetting::SetData(bool isOn, std::function<void(bool)> onValueChanged) {
  m_isOn = isOn;
  m_onValueChanged = std::move(onValueChanged);
  // ShowDot dereferences img_dot without a check and relies on this return.
  if (!btn || !img_dot) return;  // Bind said which part the row lacks
  btn->onClick.SetListener([this] { OnTap(); });
  ShowDot(false);
}

// The flip comes first because both the dot and the callback read the new m_isOn. An empty
// callback is allowed: the switch then just moves and clicks.
void ItemSetting::OnTap() {
  m_isOn = !m_isOn;
  ShowDot(true);
  if (m_onValueChanged) m_onValueChanged(m_isOn);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Click);
}

void ItemSetting::ShowDot(bool animate) {
  vt::Image& dot = *img_dot;
  // Stops a running slide where it is instead of jumping to its end, so a quick second tap turns
  // the dot round from mid-track. It is needed without animation too: a slide still running would
  // overwrite the colour and position set below.
  vt::Tweens::Kill(&dot.gameObject(), false);
  const vt::Color color = m_isOn ? kOnColor : kOffColor;
  const float x = m_isOn ? kOnX : kOffX;
  vt::RectTransform& rt = vt::ui::RectOf(dot.gameObject());
  if (!animate) {
    dot.setColor(color);
    rt.setAnchoredX(x);
    return;
  }
  // Both animations take the same time, so the colour settles as the dot reaches its end.
  vt::DOColor(dot, color, kSlideSeconds);
  vt::DOAnchorPosX(rt, x, kSlideSeconds);
}
