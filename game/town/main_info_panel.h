// MainInfoPanel: the main panel's information card. Folded it shows the
// clock, health, satiety and the weather; expanded it also lists the
// player's attributes over pages. Health, satiety, the weather and every
// attribute row show a tip bubble when tapped; the bubble's close button
// hides it.
//
//   SetData   folded at once, rows filled, bubble hidden, page 0, the three
//             status buttons bound to their tips
//   Expand    height to EXPAND_HEIGHT and the rows faded in (0.2 s); the rows
//             follow GoodsGot while expanded
//   Fold      height to FOLD_HEIGHT and the rows faded out (0.2 s)
//
// The bubble is placed at (tips_x_attr, 0) for attribute, health and
// satiety tips and at (tips_x_weather, 0) for the weather tip, then moved
// up or down to the height of what was tapped.
//
// Depends on: engine/ui, engine/tween, game/core/event_manager.h,
// main_info_attr_pages.h, attr_item.h, main_panel_texts.h.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/bind.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/event_manager.h"

class AttrItem;
class MainInfoAttrPages;

class MainInfoPanel : public vt::Component {
 public:
  static constexpr float EXPAND_HEIGHT = 623.0744f;
  static constexpr float FOLD_HEIGHT = 226.1f;
  static constexpr float tips_x_attr = 172;
  static constexpr float tips_x_weather = -28;
  static constexpr float kSeconds = 0.2f;

  vt::ui::Ref<vt::RectTransform> panel;
  vt::ui::Ref<vt::CanvasGroup> cg_attributes;
  std::vector<vt::ui::Ref<AttrItem>> attrItems;
  vt::ui::Ref<vt::Button> btn_hp_root;
  vt::ui::Ref<vt::Button> btn_satienty_root;
  vt::ui::Ref<vt::Button> btn_weather_root;
  vt::ui::Ref<MainInfoAttrPages> mainInfoAttrPages;
  vt::ui::Ref<vt::RectTransform> attr_tips_root;
  vt::ui::Ref<vt::CanvasGroup> cg_attr_tips;
  vt::ui::Ref<vt::Label> lbl_attr_tips;
  vt::ui::Ref<vt::Button> btn_attr_close;
  // The veil behind the bubble: a tap beside the bubble closes it too.
  vt::ui::Ref<vt::Button> img_tips_mask;
  bool expanded = false;

  void Awake() override;
  void OnDestroy() override;

  void SetData();
  void Expand();
  void Fold();
  // Fills every attribute row from the current run.
  void RefreshAttrItems();

  void ShowAttrTips(AttrItem& item);
  void ShowTips(vt::RectTransform& reference, const std::string& text, float x = tips_x_attr);
  void ShowWeatherTips(vt::RectTransform& weather);
  void HideAttrTips();
  // Stops following GoodsGot (the main panel is hidden).
  void StopListening() { goods_got_.reset(); }

  // False when a field of the layout is missing (logged once on Awake).
  bool bound() const { return bound_; }

 private:
  void StopAnimations();
  void SetAttributesTouchable(bool on);

  EventManager::Subscription goods_got_;
  bool bound_ = false;
};
