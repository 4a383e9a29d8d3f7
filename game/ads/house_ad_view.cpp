// The house ad's screen. See house_ad_view.h.
#include "game/ads/house_ad_view.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace {

// The close button is a thumb's size on a phone: at least 80 canvas units.
constexpr float kCloseSize = 96;

// White text is centred in the object's rect, so a caller places it by sizing the object alone.
vt::Label& AddLabel(vt::GameObject& obj, std::string text, float size) {
  vt::Label& label = obj.AddComponent<vt::Label>();
  label.setText(std::move(text));
  label.setFontSize(size);
  label.setColor(vt::Color::white());
  label.setAlignment(vt::HAlign::Center, vt::VAlign::Middle);
  return label;
}

}  // namespace

HouseAdView& HouseAdView::Build() {
  vt::GameObject& root = vt::ui::NewElement("HouseAd", nullptr);
  vt::ui::RectOf(root).Stretch();
  root.AddComponent<vt::Canvas>().setSortingOrder(kSortingOrder);
  root.AddComponent<vt::GraphicRaycaster>();
  HouseAdView& view = root.AddComponent<HouseAdView>();

  // The backdrop takes every tap, so nothing underneath reacts while the ad runs.
  vt::GameObject& mask = vt::ui::NewElement("img_mask", &root);
  vt::ui::RectOf(mask).Stretch();
  mask.AddComponent<vt::Image>().setColor(vt::Color::hex(0x1d1a1a));

  vt::GameObject& video = vt::ui::NewElement("img_video", &root, {0.5f, 0.5f}, {860, 860});
  vt::Image& picture = video.AddComponent<vt::Image>();
  picture.setPreserveAspect(true);
  vt::ui::LoadSprite(picture, "share_img");

  vt::GameObject& count = vt::ui::NewElement("lbl_countdown", &root, {0, 1}, {120, 96}, {90, -90});
  AddLabel(count, "", 48);
  view.countdown_ = &count;

  vt::GameObject& close = vt::ui::NewElement("btn_close", &root, {1, 1}, {kCloseSize, kCloseSize}, {-90, -90});
  close.AddComponent<vt::Image>().setColor(vt::Color::hex(0x000000, 0.55f));
  vt::GameObject& cross = vt::ui::NewElement("lbl", &close);
  vt::ui::RectOf(cross).Stretch();
  AddLabel(cross, "×", 64);
  // The handler holds an ObjectRef and looks the view up on each call, because the back listener
  // is registered outside this object tree. If the screen is gone, the lookup gives null and
  // nothing is clicked.
  vt::ObjectRef self = &root;
  auto clicked = [self] {
    vt::GameObject* obj = self.get();
    if (HouseAdView* v = obj ? obj->GetComponent<HouseAdView>() : nullptr) v->CloseClicked();
    return true;
  };
  close.AddComponent<vt::Button>().onClick.AddListener([clicked] { clicked(); });
  // The id is kept so that Close or OnDestroy can take the listener off again.
  view.back_id_ = vt::ui::OnBack(clicked);
  return view;
}

void HouseAdView::CloseClicked() {
  if (onCloseClicked) onCloseClicked();
}

// Covers a screen destroyed without Close, for example together with its scene. After Close the id
// is already 0, so the old id is not removed twice.
void HouseAdView::OnDestroy() { vt::ui::RemoveBackListener(back_id_); }

// Rounds up, so 4.2 shows 5 and 0.3 shows 1: a zero never appears while time is left. A positive
// value after a zero shows the label again.
void HouseAdView::SetRemaining(double seconds) {
  vt::GameObject* obj = countdown_.get();
  if (!obj) return;
  obj->SetActive(seconds > 0);
  if (seconds > 0) obj->GetComponent<vt::Label>()->setText(std::to_string(static_cast<int>(std::ceil(seconds))));
}

// Gives up the back key before asking for destruction, so it is free at once. It does not call
// onCloseClicked; reporting the close is left to the caller.
void HouseAdView::Close() {
  vt::ui::RemoveBackListener(back_id_);
  back_id_ = 0;
  vt::GameObject::Destroy(gameObject());
}
