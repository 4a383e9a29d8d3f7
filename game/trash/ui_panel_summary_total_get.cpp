// The visit's totals (see ui_panel_summary_total_get.h).
//
// Index:
//   [layout]     the "UIPanelSummaryTotalGet" template
//   [order]      the sort of the totals
//   [behaviour]  opening, the tiles, closing, the routine
#include "game/trash/ui_panel_summary_total_get.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/config_tables.h"
#include "game/trash/summay_total_item.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

// Shows the goods a visit brought as a scrolling grid of counted tiles and lets a routine wait
// until the player dismisses it. ShowCor opens the panel with the list in its arguments; OnShow
// hands that list to RefreshItems, which sorts it, stores it in items_, fills the tiles and starts
// their pop-in. items_ stays the source afterwards, so a language change refills the tiles without
// playing the animation again. Close sets closed_, which ends the wait in ShowCor.
constexpr int kTotalColumns = 4;
constexpr float kTotalGap = 20;
// Must match the names AddTileGrid nests under tran_root; Awake binds the grid's content by this
// path.
constexpr const char* kContent = "tran_root/tran_list/viewport/content_root";

// A scroll view whose content is a grid of tiles, growing downwards.
vt::GameObject& AddTileGrid(vt::GameObject& root) {
  using namespace vt::ui;
  // Four tile widths and the three gaps between them, 60 units of gap in all.
  const float width = kTotalColumns * SummayTotalItem::kSize.x + (kTotalColumns - 1) * kTotalGap;
  // Drawn clear, but its raycast is not switched off as on the decorative images, so a drag that
  // starts between tiles can still scroll.
  vt::Image& view = AddImage(root, {.name = "tran_list", .color = vt::Color::clear(), .anchor = kTopCenter,
                                    .box = {width + 24, 520}, .pos = {0, -140}});
  vt::ScrollRect& scroll = view.gameObject().AddComponent<vt::ScrollRect>();
  vt::GameObject& viewport = AddElement(view.gameObject(), {.name = "viewport", .box = {-12, -12}});
  viewport.AddComponent<vt::RectMask>();
  vt::GameObject& content = AddElement(viewport, {.name = "content_root", .anchor = kStretchTop});
  auto& grid = content.AddComponent<vt::GridLayoutGroup>();
  grid.cellSize = SummayTotalItem::kSize;
  grid.cellSpacing = {kTotalGap, kTotalGap};
  grid.fixedColumns = kTotalColumns;
  grid.childAlignment = vt::Alignment::UpperCenter;
  // Sizes the content to its rows, which gives the scroll view its length: nine tiles make three
  // rows.
  content.AddComponent<vt::ContentSizeFitter>();
  scroll.content = &RectOf(content);
  scroll.viewport = &RectOf(viewport);
  return content;
}

// Leaves the grid empty; tiles come only with FillTiles. The list ends 660 below the top and the
// button starts at about 704, so a taller list would run into it.
vt::GameObject* BuildUIPanelSummaryTotalGet(vt::GameObject* parent) {
  using namespace vt::ui;
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelSummaryTotalGet::kTemplate, .sprite = "ui_panel", .box = {780, 880}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.summary.total.01", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                                     .anchor = kTopCenter, .box = {640, 72}, .pos = {0, -44}});
  AddImage(root, {.name = "img_divider", .sprite = "ui_divider", .raycast = false, .anchor = kTopCenter,
                  .box = {640, 12}, .pos = {0, -122}});
  AddTileGrid(root);
  // An empty-handed visit says so, rather than showing a blank card.
  dialog::AddTextLabel(root, "ui.summary.total.04", {.name = "lbl_empty", .size = 34, .color = dialog::Ink(),
                                                     .wrap = true, .anchor = kTopCenter, .box = {600, 120},
                                                     .pos = {0, -340}});
  dialog::AddTextButton(root, "ui.summary.total.02", {.name = "btn_close", .sprite = "ui_button_primary",
                                                      .pressedSprite = "ui_button_primary_pressed", .textSize = 38,
                                                      .textColor = dialog::OnPrimary(), .anchor = kBottomCenter,
                                                      .box = {380, 116}, .pos = {0, 60}});
  panel.AddComponent<UIPanelSummaryTotalGet>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

// Lists more sprites than the builder places: ui_item_bg, ui_pill and fx_sparkle have no element
// in the tree above, whose tiles are added only when FillTiles runs.
void RegisterUIPanelSummaryTotalGetTemplate() {
  vt::Templates::Register(UIPanelSummaryTotalGet::kTemplate, BuildUIPanelSummaryTotalGet,
                          {"ui_panel", "ui_divider", "ui_item_bg", "ui_pill", "fx_sparkle", "ui_button_primary",
                           "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [order]
// ---------------------------------------------------------------------------

void UIPanelSummaryTotalGet::SortTotal(Totals& items) {
  auto key = [](int32_t id) {
    const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
    return std::pair<int32_t, int32_t>(item ? item->type : 0, item ? item->rarity : 0);
  };
  // Sorts (type, rarity) keys (2,1), (1,3), (1,5) into (1,5), (1,3), (2,1). Both comparisons are
  // strict, as the sort requires: two equal keys must not each come before the other.
  std::stable_sort(items.begin(), items.end(), [&key](const auto& a, const auto& b) {
    const auto [type_a, rarity_a] = key(a.first);
    const auto [type_b, rarity_b] = key(b.first);
    if (type_a != type_b) return type_a < type_b;
    return rarity_a > rarity_b;
  });
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelSummaryTotalGet::Awake() {
  btn_close = Bind<vt::Button>("tran_root/btn_close");
  btn_mask = Bind<vt::Button>("img_mask");
  content_root = Bind<vt::RectTransform>(kContent);
  // Bound as a rectangle and not as a label, because its text is never set here; it is only
  // switched on or off.
  lbl_empty = Bind<vt::RectTransform>("tran_root/lbl_empty");
}

void UIPanelSummaryTotalGet::OnShow(const vt::Args& args) {
  closed_ = false;
  // The type must be exactly Totals; a vector of another pair type gives null.
  const auto* items = args.empty() ? nullptr : std::any_cast<Totals>(&args[0]);
  if (!items) vt::log::error("summary", "UIPanelSummaryTotalGet: opened without the (id, count) list");
  // A missing list is treated as an empty one, so the panel opens with lbl_empty and can be closed
  // as usual.
  RefreshItems(items ? *items : Totals{});
  BindClick(*btn_close, [this] { Close(); });
  BindClick(*btn_mask, [this] { Close(); });
}

bool UIPanelSummaryTotalGet::OnBack() {
  Close();
  return true;
}

// The close button, the background and the back key all end here. closed_ lets only the first of
// them call Hide, so a second tap during the closing changes nothing.
void UIPanelSummaryTotalGet::Close() {
  if (closed_) return;
  closed_ = true;
  Hide();
}

// Takes its own copy, so sorting leaves the caller's list alone. items_ must be set before
// FillTiles, which reads it, and the tiles must exist before PopTiles animates them.
void UIPanelSummaryTotalGet::RefreshItems(Totals items) {
  SortTotal(items);
  items_ = std::move(items);
  lbl_empty->gameObject().SetActive(items_.empty());
  FillTiles();
  // Back to the top, since the last opening may have been left scrolled down.
  content_root->setAnchoredPosition({content_root->anchoredPosition().x, 0});
  PopTiles(items_.size());
}

void UIPanelSummaryTotalGet::FillTiles() {
  vt::ui::ListOf(content_root->gameObject())
      .SetCount(items_.size(), BuildSummayTotalItem, [this](vt::GameObject& tile, int i) {
        const auto& [id, cnt] = items_[static_cast<size_t>(i)];
        tile.GetComponent<SummayTotalItem>()->SetData(id, cnt);
      });
}

// The counts are texts too ("x{0}"): put them up again in the new language.
void UIPanelSummaryTotalGet::OnLanguageChanged() { FillTiles(); }

// Scales the inner tran_pop and not the tile itself, whose place belongs to the grid.
void UIPanelSummaryTotalGet::PopTiles(size_t count) {
  vt::ui::List list = vt::ui::ListOf(content_root->gameObject());
  for (size_t i = 0; i < count; ++i) {
    vt::GameObject* tile = list.At(static_cast<int>(i));
    vt::GameObject* body = tile ? tile->Find("tran_pop") : nullptr;
    if (!body) continue;
    vt::Transform& t = body->transform();
    vt::Image* sparkle = vt::ui::Bind<vt::Image>(*body, "img_sparkle").get();
    // Stops what an earlier opening may have left running; otherwise two tweens would write the
    // same scale.
    vt::Tweens::Kill(&t.gameObject(), false);
    if (sparkle) {
      vt::Tweens::Kill(&sparkle->gameObject(), false);
      sparkle->setColor(vt::Color::white().with_alpha(0));
    }
    // With reduced motion the tile stands at full size at once; its sparkle was already made
    // transparent above.
    if (vt::ui::ReducedMotion()) {
      t.setLocalScale({1, 1});
      continue;
    }
    // Quick enough that a full haul has landed within a second or so; the
    // panel closes at once whatever is still growing.
    const float delay = 0.25f + 0.08f * static_cast<float>(std::min<size_t>(i, 10));
    // Zero from the start, so the tile stays unseen through its delay. The first waits 0.25 s, the
    // fourth 0.49 s, and from the eleventh on all wait 1.05 s and land together at 1.33 s.
    t.setLocalScale({0, 0});
    vt::DOScale(t, 1.0f, 0.28f).SetEase(vt::Ease::OutBack).SetDelay(delay);
    if (!sparkle) continue;
    // A glint as the tile lands.
    vt::DOFade(*sparkle, 1, 0.12f).SetDelay(delay + 0.18f).SetTarget(&sparkle->gameObject());
    vt::DOFade(*sparkle, 0, 0.35f).SetDelay(delay + 0.30f).SetEase(vt::Ease::InQuad).SetTarget(&sparkle->gameObject());
  }
}

vt::Routine UIPanelSummaryTotalGet::ShowCor(vt::Args args) {
  UIManager* ui = UIManager::Instance();
  if (!ui) co_return;
  ui->ShowUI(UIPanelType::UIPanelSummaryTotalGet, args);
  vt::ComponentRef<UIPanelSummaryTotalGet> panel(
      dynamic_cast<UIPanelSummaryTotalGet*>(ui->GetUIPanelInstance(UIPanelType::UIPanelSummaryTotalGet)));
  // Unlike the keep-or-sell panel, nothing is hidden after the wait, because Close has already
  // done it.
  co_await vt::WaitUntil([panel] {
    UIPanelSummaryTotalGet* p = panel.get();
    return !p || !p->shown() || p->closed();
  });
}
