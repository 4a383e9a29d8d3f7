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
constexpr vt::Vec2 kGroceryCard{776, 240};
constexpr float kGroceryCardGap = 12;

vt::GameObject* BuildUIPanelGrocery(vt::GameObject* parent) {
  // The main panel is drawn above the grocery while it is open, to lend its
  // money display: the panel stands clear of the status card and its fold
  // button at the top (down to about 500 units) and of the bag button in the
  // bottom-right corner (from about 1390).
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelGrocery::kTemplate, .sprite = "ui_panel", .box = {840, 872},
                           .pos = {0, -150}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.grocery.01", {.name = "lbl_title", .size = 44, .color = ServicesLook::kInk,
                                               .anchor = kTopCenter, .box = {520, 64}, .pos = {0, -24}});
  AddButton(root, {.name = "btn_back", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {88, 88}, .pos = {-14, -14}});
  vt::GameObject& shelf = AddElement(root, {.name = "groceryItems", .anchor = kTopCenter,
                                            .box = {kGroceryCard.x, 3 * kGroceryCard.y + 2 * kGroceryCardGap}, .pos = {0, -108}});
  auto& column = shelf.AddComponent<vt::VerticalLayoutGroup>();
  column.spacing = kGroceryCardGap;
  for (int i = 0; i < UIPanelGrocery::kGoods; ++i)
    BuildGroceryItem(shelf, std::to_string(i).c_str(), kShelf[i].id, kShelf[i].ia_id, kGroceryCard);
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
