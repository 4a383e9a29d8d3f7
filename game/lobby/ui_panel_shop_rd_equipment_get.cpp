// The draw result panel (see ui_panel_shop_rd_equipment_get.h).
//
// Index:
//   [layout]     the result card with its ten tiles and the pop-up
//   [behaviour]  opening, a tapped tile, closing
#include "game/lobby/ui_panel_shop_rd_equipment_get.h"

#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "game/lobby/item_info.h"
#include "game/lobby/lobby_look.h"
#include "game/lobby/shop_rd_item.h"
#include "game/ui/dialog_layout.h"

namespace {

// Builds the draw result panel and fills it each time it opens. The builder lays out a card
// holding a fixed grid of tiles named by index, and Awake later finds each part again by the same
// paths, so names in the two places must change together. OnShow takes the drawn ids from its
// arguments, fills the tiles in order and subscribes to tile clicks. A click then carries the id
// and the tile back to the handler, which fills and places the single shared pop-up.
constexpr vt::Vec2 kDrawTile{136, 136};
constexpr float kDrawTileGap = 14;
constexpr int kDrawColumns = 5;

}  // namespace

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

vt::GameObject* BuildUIPanelShopRdEquipmentGet(vt::GameObject* parent) {
  using namespace vt::ui;
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& holder) -> vt::GameObject& {
    return AddPanel(holder, {.name = UIPanelShopRdEquipmentGet::kTemplate, .box = {820, 640}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  vt::GameObject& card =
      AddImage(root, {.name = "panel_get", .sprite = "ui_panel", .type = vt::Image::Type::Sliced}).gameObject();
  dialog::AddTextLabel(card, "ui.shoprd.01",
                       {.name = "lbl_title",
                        .size = 48,
                        .color = LobbyLook::kInk,
                        .anchor = kTopCenter,
                        .box = {560, 70},
                        .pos = {0, -44}});
  AddButton(card, {.name = "btn_close",
                   .sprite = "icon_close",
                   .type = vt::Image::Type::Simple,
                   .anchor = kTopRight,
                   .box = {88, 88},
                   .pos = {-20, -20}});
  // The box fits exactly two rows of five: 5 * 136 + 4 * 14 = 736 wide and 2 * 136 + 14 = 286
  // high. Raising kResultViews above 10 needs a taller box too.
  vt::GameObject& grid =
      AddElement(card, {.name = "shopRdItems",
                        .anchor = kTopCenter,
                        .box = {kDrawColumns * kDrawTile.x + (kDrawColumns - 1) * kDrawTileGap, 2 * kDrawTile.y + kDrawTileGap},
                        .pos = {0, -170}});
  auto& layout = grid.AddComponent<vt::GridLayoutGroup>();
  layout.cellSize = kDrawTile;
  layout.cellSpacing = {kDrawTileGap, kDrawTileGap};
  layout.fixedColumns = kDrawColumns;
  layout.childAlignment = vt::Alignment::UpperCenter;
  // The tile's index is its object name, "0" to "9", which is the last part of the path Awake
  // binds.
  for (int i = 0; i < UIPanelShopRdEquipmentGet::kResultViews; ++i)
    BuildShopRdItem(grid, std::to_string(i).c_str(), kDrawTile);
  dialog::AddTextLabel(card, "ui.shoprd.02",
                       {.name = "lbl_hint",
                        .size = 30,
                        .color = LobbyLook::kInk,
                        .anchor = kBottomCenter,
                        .box = {700, 60},
                        .pos = {0, 70}});
  BuildItemInfo(card);
  // Added after the whole tree, because the component looks its children up by path.
  panel.AddComponent<UIPanelShopRdEquipmentGet>();
  panel.SetActive(false);
  return &panel;
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelShopRdEquipmentGet::Awake() {
  img_mask = Bind<vt::Image>("img_mask");
  btn_close = Bind<vt::Button>("tran_root/panel_get/btn_close");
  itemInfo = Bind<ItemInfo>("tran_root/panel_get/itemInfo");
  if (vt::GameObject* card = vt::ui::BindObject(gameObject(), "tran_root/panel_get")) panel_get = card;
  // Starting from an empty list keeps position i equal to the tile named i, which OnShow relies on
  // when it matches tiles to ids.
  shopRdItems.clear();
  for (int i = 0; i < kResultViews; ++i)
    shopRdItems.push_back(Bind<ShopRdItem>("tran_root/panel_get/shopRdItems/" + std::to_string(i)));
}

void UIPanelShopRdEquipmentGet::OnShow(const vt::Args& args) {
  // The pointer form of any_cast gives null instead of throwing when the argument holds another
  // type, so a missing and a mistyped argument both end in the log line below.
  const auto* ids = args.empty() ? nullptr : std::any_cast<std::vector<int32_t>>(&args[0]);
  if (!ids) vt::log::error("lobby", "UIPanelShopRdEquipmentGet: opened without the drawn ids; nothing to show");
  Subscribe(GameEventType::ShopRdItemClick, [this](const vt::Args& a) { OnShopRdItemClick(a); });
  itemInfo->Hide();
  // Without ids the count is 0, so every tile is hidden but the panel can still be closed. With
  // three ids, tiles 0 to 2 are filled and 3 to 9 hidden; ids past the last tile are not shown.
  const size_t count = ids ? ids->size() : 0;
  for (size_t i = 0; i < shopRdItems.size(); ++i) {
    ShopRdItem& view = *shopRdItems[i];
    view.gameObject().SetActive(i < count);
    if (i < count) view.SetData((*ids)[i]);
  }
  BindClick(*btn_close, [this] { Hide(); });
  // Undoes what OnHide did at the previous closing; without it a reopened panel would have a dead
  // close button.
  btn_close->setInteractable(true);
}

void UIPanelShopRdEquipmentGet::OnHide() { btn_close->setInteractable(false); }

// Arguments that are too few, of another type or with a null tile are dropped silently. The casts
// need the exact types int32_t and ShopRdItem*, so the poster must not send a const pointer or
// another integer type.
void UIPanelShopRdEquipmentGet::OnShopRdItemClick(const vt::Args& args) {
  if (args.size() < 2) return;
  const auto* id = std::any_cast<int32_t>(&args[0]);
  auto* const* view = std::any_cast<ShopRdItem*>(&args[1]);
  if (!id || !view || !*view) return;
  itemInfo->Show(*id);
  itemInfo->PlaceAt((*view)->transform().position());
}
