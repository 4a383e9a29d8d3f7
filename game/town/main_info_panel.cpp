// The information card (see main_info_panel.h).
//
// Index:
//   [binding]   the fields, by path from the card's object
//   [fold]      set-up, expanding and folding
//   [tips]      the tip bubble
#include "game/town/main_info_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/survival/save_data_manager.h"
#include "game/town/attr_item.h"
#include "game/town/main_info_attr_pages.h"
#include "game/town/main_panel_texts.h"

// ---------------------------------------------------------------------------
// [binding]
// ---------------------------------------------------------------------------

void MainInfoPanel::Awake() {
  vt::GameObject& self = gameObject();
  panel = vt::ui::Bind<vt::RectTransform>(self, "panel");
  cg_attributes = vt::ui::Bind<vt::CanvasGroup>(self, "panel/cg_attributes");
  btn_hp_root = vt::ui::Bind<vt::Button>(self, "panel/btn_hp_root");
  btn_satienty_root = vt::ui::Bind<vt::Button>(self, "panel/btn_satienty_root");
  btn_weather_root = vt::ui::Bind<vt::Button>(self, "panel/btn_weather_root");
  mainInfoAttrPages = vt::ui::Bind<MainInfoAttrPages>(self, "panel/cg_attributes/mainInfoAttrPages");
  // The bubble's object is bound twice, as a rectangle for placing it and as a group for fading
  // it.
  attr_tips_root = vt::ui::Bind<vt::RectTransform>(self, "attr_tips_root");
  cg_attr_tips = vt::ui::Bind<vt::CanvasGroup>(self, "attr_tips_root");
  lbl_attr_tips = vt::ui::Bind<vt::Label>(self, "attr_tips_root/lbl_attr_tips");
  btn_attr_close = vt::ui::Bind<vt::Button>(self, "attr_tips_root/btn_attr_close");
  img_tips_mask = vt::ui::Bind<vt::Button>(self, "img_tips_mask");
  attrItems.clear();
  if (mainInfoAttrPages) {
    // Rows on pages not shown now count too.
    for (AttrItem* row : mainInfoAttrPages->gameObject().GetComponentsInChildren<AttrItem>(true))
      attrItems.emplace_back(*row, row->gameObject().path());
  }
  // The other methods use these references without testing each one, so a single missing element
  // turns off set-up, expanding, folding and tips together. The attribute rows are not part of the
  // test: an empty list is simply skipped.
  bound_ = panel && cg_attributes && btn_hp_root && btn_satienty_root && btn_weather_root && mainInfoAttrPages &&
           attr_tips_root && cg_attr_tips && lbl_attr_tips && btn_attr_close && img_tips_mask;
}

// The GoodsGot handler captures this card, so the subscription must end before the card is gone.
void MainInfoPanel::OnDestroy() { goods_got_.reset(); }

// ---------------------------------------------------------------------------
// [fold]
// ---------------------------------------------------------------------------

void MainInfoPanel::StopAnimations() {
  // Passing false stops the tweens where they are instead of jumping to their end, so an Expand in
  // the middle of a Fold carries on from the present height and opacity. Callers test bound_
  // first, as the references are used unchecked here.
  vt::Tweens::Kill(&panel->gameObject(), false);
  vt::Tweens::Kill(&cg_attributes->gameObject(), false);
}

// A group at opacity 0 can still catch taps, so both flags go off with the folded card and on with
// the expanded one.
void MainInfoPanel::SetAttributesTouchable(bool on) {
  cg_attributes->setInteractable(on);
  cg_attributes->setBlocksRaycasts(on);
}

// Puts the card in its folded state at once, without animation, whatever it was doing before.
// Running tweens are stopped before the height and opacity are written, or they would overwrite
// them. It also sets the click listeners, so the buttons do nothing until this has run.
void MainInfoPanel::SetData() {
  if (!bound_) return;  // logged when bound
  expanded = false;
  goods_got_.reset();
  StopAnimations();
  panel->setSizeDelta({panel->sizeDelta().x, FOLD_HEIGHT});
  cg_attributes->setAlpha(0);
  SetAttributesTouchable(false);
  RefreshAttrItems();
  HideAttrTips();
  mainInfoAttrPages->SetData(0);
  vt::RectTransform* hp = &vt::ui::RectOf(btn_hp_root->gameObject());
  vt::RectTransform* satiety = &vt::ui::RectOf(btn_satienty_root->gameObject());
  vt::RectTransform* weather = &vt::ui::RectOf(btn_weather_root->gameObject());
  // The buttons are part of this card's template and live as long as it.
  btn_hp_root->onClick.SetListener([this, hp] { ShowTips(*hp, MainPanelText::HpTipText()); });
  btn_satienty_root->onClick.SetListener([this, satiety] { ShowTips(*satiety, MainPanelText::SatietyTipText()); });
  btn_weather_root->onClick.SetListener([this, weather] { ShowWeatherTips(*weather); });
  btn_attr_close->onClick.SetListener([this] { HideAttrTips(); });
  img_tips_mask->onClick.SetListener([this] { HideAttrTips(); });
}

void MainInfoPanel::Expand() {
  if (!bound_) return;
  expanded = true;
  StopAnimations();
  vt::DOSizeDelta(*panel, {panel->sizeDelta().x, EXPAND_HEIGHT}, kSeconds);
  vt::DOFade(*cg_attributes, 1, kSeconds);
  // Touch is allowed as soon as the expanding starts, not when the fade ends; Fold likewise takes
  // it away at its start.
  SetAttributesTouchable(true);
  // The rows follow GoodsGot only while the card is expanded, since SetData and Fold both drop the
  // subscription.
  goods_got_ = EventManager::Instance().Subscribe(GameEventType::GoodsGot, [this](const vt::Args&) { RefreshAttrItems(); });
  // Catches up with goods gained while the card was folded and not listening.
  RefreshAttrItems();
}

void MainInfoPanel::Fold() {
  if (!bound_) return;
  expanded = false;
  StopAnimations();
  vt::DOSizeDelta(*panel, {panel->sizeDelta().x, FOLD_HEIGHT}, kSeconds);
  vt::DOFade(*cg_attributes, 0, kSeconds);
  SetAttributesTouchable(false);
  goods_got_.reset();
}

void MainInfoPanel::RefreshAttrItems() {
  // Rows on pages not shown are filled too, so turning a page needs no refresh of its own.
  for (const vt::ui::Ref<AttrItem>& row : attrItems) {
    if (AttrItem* item = row.get()) item->SetData(*this);
  }
}

// ---------------------------------------------------------------------------
// [tips]
// ---------------------------------------------------------------------------

namespace {

// The rectangle of the screen the card sits on: its top-most element.
vt::Rect ScreenRect(vt::RectTransform& rt) {
  vt::RectTransform* top = &rt;
  while (vt::RectTransform* up = top->parentRectTransform()) top = up;
  return top->canvasRect();
}

// Padding of the bubble around its text, and its least height (the close
// button must fit).
constexpr float kTipsPadTop = 28;
constexpr float kTipsPadBottom = 28;
// A text 100 high gives a bubble of 100 + 28 + 28 = 156, while one of 40 would give 96 and is
// raised to 136. The minimum therefore applies to texts up to 80 high.
constexpr float kTipsMinHeight = 136;

}  // namespace

void MainInfoPanel::ShowAttrTips(AttrItem& item) {
  ShowTips(vt::ui::RectOf(item.gameObject()), MainPanelText::AttrTipText(item.effect_id));
}

// With no run, or no week record for its day, the text is empty but the bubble still opens. The
// weather tip also passes its own x, tips_x_weather, instead of the default.
void MainInfoPanel::ShowWeatherTips(vt::RectTransform& weather) {
  SaveDataManager& save = SaveDataManager::Instance();
  const WeekCfg* week = save.data ? WeekCfgMgr::Instance().GetDataByindex(save.data->day_idx) : nullptr;
  ShowTips(weather, week ? MainPanelText::WeatherTipText(*week) : std::string(), tips_x_weather);
}

void MainInfoPanel::ShowTips(vt::RectTransform& reference, const std::string& text, float x) {
  if (!bound_) return;
  vt::GameObject& bubble = attr_tips_root->gameObject();
  // A fade left from an earlier tip is stopped so that two do not drive the same opacity; the new
  // one begins at 0.
  vt::Tweens::Kill(&bubble, false);
  cg_attr_tips->setAlpha(0);
  vt::DOFade(*cg_attr_tips, 1, kSeconds);
  bubble.SetActive(true);
  img_tips_mask->gameObject().SetActive(true);
  lbl_attr_tips->setText(text);
  // The bubble grows with its text, so a long tip never spills out of it.
  const float height = std::max(kTipsMinHeight, lbl_attr_tips->textSize().y + kTipsPadTop + kTipsPadBottom);
  // Size and position are set before the bubble is measured below, because the placing relies on
  // the final height and on an anchored y of 0.
  attr_tips_root->setSizeDelta({attr_tips_root->sizeDelta().x, height});
  attr_tips_root->setAnchoredPosition({x, 0});
  // Level with what was tapped, but never past the top or bottom of the
  // screen (a tall tip beside the clock row would otherwise start above it).
  const vt::Rect screen = ScreenRect(*attr_tips_root);
  const vt::Rect now = attr_tips_root->canvasRect();
  float centre = reference.canvasRect().center().y;
  const float half = now.h * 0.5f;
  // Keeps the centre at least half a bubble from both edges: on a screen from 0 to 1000, a bubble
  // 200 high beside something centred at 40 is moved to 100. A bubble as tall as the screen or
  // taller skips this, as the lower bound could then pass the upper one.
  if (now.h < screen.h) centre = std::clamp(centre, screen.y + half, screen.y + screen.h - half);
  // The bubble was measured at anchored y 0, so the distance from that centre to the wanted one is
  // the anchored y itself: wanted 100, measured 500, gives -400.
  attr_tips_root->setAnchoredY(centre - now.center().y);
}

// Tests its own references instead of bound_, so the mask is hidden even when the bubble is
// missing. The bubble closes at once, and its fade is stopped so none runs on while it is hidden.
void MainInfoPanel::HideAttrTips() {
  if (img_tips_mask) img_tips_mask->gameObject().SetActive(false);
  if (!attr_tips_root) return;
  vt::Tweens::Kill(&attr_tips_root->gameObject(), false);
  attr_tips_root->gameObject().SetActive(false);
}
