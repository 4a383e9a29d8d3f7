// The grocery (see ui_panel_grocery.h).
//
// Index:
//   [layout]     the "UIPanelGrocery" template with its three goods
//   [behaviour]  opening, closing, the redraw on GoodsGot
#include "game/services/ui_panel_grocery.h"

#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/layout.h"
#include "game/services/main_layout_loan.h"
#include "game/services/services_look.h"
#include "game/ui/dialog_layout.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

struct Goods {
  int32_t id;
  int32_t ia_id;
};
// The shelf, in the order the goods stand.
constexpr Goods kShelf[UIPanelGrocery::kGoods] = {{17, 1}, {18, 2}, {19, 5}};
constexpr vt::Vec2 kCard{776, 272};

vt::GameObject* BuildUIPanelGrocery(vt::GameObject* parent) {
  // Set below the middle: the main panel's money display, lent while the
  // grocery is open, stands above its top edge.
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelGrocery::kTemplate, .sprite = "ui_panel", .box = {840, 1164},
                           .pos = {0, -82}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.grocery.01", {.name = "lbl_title", .size = 48, .color = ServicesLook::kInk,
                                               .anchor = kTopCenter, .box = {520, 72}, .pos = {0, -36}});
  AddButton(root, {.name = "btn_back", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {88, 88}, .pos = {-20, -20}});
  dialog::AddTextLabel(root, "ui.grocery.02", {.name = "lbl_hint", .size = 30, .color = ServicesLook::kInk,
                                               .wrap = true, .anchor = kTopCenter, .box = {740, 100},
                                               .pos = {0, -120}});
  vt::GameObject& shelf = AddElement(root, {.name = "groceryItems", .anchor = kTopCenter,
                                            .box = {kCard.x, 3 * kCard.y + 2 * 24}, .pos = {0, -240}});
  auto& column = shelf.AddComponent<vt::VerticalLayoutGroup>();
  column.spacing = 24;
  for (int i = 0; i < UIPanelGrocery::kGoods; ++i)
    BuildGroceryItem(shelf, std::to_string(i).c_str(), kShelf[i].id, kShelf[i].ia_id, kCard);
  panel.AddComponent<UIPanelGrocery>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelGroceryTemplate() {
  vt::Templates::Register(UIPanelGrocery::kTemplate, BuildUIPanelGrocery,
                          {"ui_panel", "ui_list_item", "ui_item_bg", "ui_pill", "icon_close", "icon_ad", "icon_share",
                           "icon_check"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelGrocery::Awake() {
  btn_back = Bind<vt::Button>("tran_root/btn_back");
  groceryItems.clear();
  for (int i = 0; i < kGoods; ++i)
    groceryItems.push_back(Bind<GroceryItem>("tran_root/groceryItems/" + std::to_string(i)));
}

void UIPanelGrocery::OnShow(const vt::Args&) {
  MainLayoutLoan::Borrow();
  BindClick(*btn_back, [this] { Hide(); });
  OnGoodsGet({});
  Subscribe(GameEventType::GoodsGot, [this](const vt::Args& a) { OnGoodsGet(a); });
}

void UIPanelGrocery::OnHide() { MainLayoutLoan::GiveBack(); }

void UIPanelGrocery::OnGoodsGet(const vt::Args&) {
  for (const auto& view : groceryItems) view->SetData();
}
