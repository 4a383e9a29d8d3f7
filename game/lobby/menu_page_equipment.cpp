// The lobby's equipment page (see menu_page_equipment.h).
//
// Index:
//   [layout]     the worn row, the storage card with its grid, the pop-up
//   [behaviour]  handlers, redraw, a tapped item
#include "game/lobby/menu_page_equipment.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "game/config/config_tables.h"
#include "game/lobby/item_equiping.h"
#include "game/lobby/item_equipment.h"
#include "game/lobby/item_info_equipment.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/ui/dialog_layout.h"

namespace {

using namespace vt::ui;
constexpr float kSlotGap = 20;
constexpr float kGridGap = 16;
constexpr int kGridColumns = 4;

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

void BuildWornRow(vt::GameObject& page) {
  vt::GameObject& card = AddImage(page, {.name = "worn",
                                         .sprite = "ui_panel",
                                         .type = vt::Image::Type::Sliced,
                                         .raycast = false,
                                         .anchor = kTopCenter,
                                         .box = {860, 320},
                                         .pos = {0, -20}})
                             .gameObject();
  dialog::AddTextLabel(card, "ui.menu.equipment.9",
                       {.name = "lbl_worn_title",
                        .size = 40,
                        .color = LobbyLook::kInk,
                        .anchor = kTopCenter,
                        .box = {800, 56},
                        .pos = {0, -18}});
  // One gap fewer than there are slots: five slots would need five slot widths and four gaps, 80
  // units of gap in all.
  const float width = MenuPageEquipment::kSlots * ItemEquiping::kSize.x + (MenuPageEquipment::kSlots - 1) * kSlotGap;
  // The row is a child of the page, not of the card, and Awake finds it by that path. Its offset
  // is therefore measured from the page: 98 is the card's 20 plus 78, just below the title, which
  // ends 18 + 56 = 74 units into the card.
  vt::GameObject& row = AddElement(
      page, {.name = "equipings", .anchor = kTopCenter, .box = {width, ItemEquiping::kSize.y}, .pos = {0, -98}});
  auto& layout = row.AddComponent<vt::HorizontalLayoutGroup>();
  layout.spacing = kSlotGap;
  // The names "0", "1", ... are the paths Awake looks up, so they must stay the plain slot
  // indices.
  for (int i = 0; i < MenuPageEquipment::kSlots; ++i) BuildItemEquiping(row, std::to_string(i).c_str());
  dialog::AddTextLabel(card, "ui.menu.equipment.11",
                       {.name = "lbl_worn_hint",
                        .size = 28,
                        .color = LobbyLook::kInk,
                        .anchor = kBottomCenter,
                        .box = {800, 48},
                        .pos = {0, 22}});
}

void BuildStorage(vt::GameObject& page) {
  // Margins from the page's edges. The worn card ends at 20 + 320 = 340, so 356 leaves a gap of
  // 16. The box is 380 shorter than the page and its centre moves by (24 - 356) / 2 = -166, which
  // puts the edges at 190 + 166 = 356 from the top and 190 - 166 = 24 from the bottom.
  constexpr float top = 356, bottom = 24;
  vt::GameObject& card = AddImage(page, {.name = "storage",
                                         .sprite = "ui_panel",
                                         .type = vt::Image::Type::Sliced,
                                         .raycast = false,
                                         .box = {-40, -(top + bottom)},
                                         .pos = {0, (bottom - top) / 2}})
                             .gameObject();
  dialog::AddTextLabel(card, "ui.menu.equipment.10",
                       {.name = "lbl_storage_title",
                        .size = 40,
                        .color = LobbyLook::kInk,
                        .anchor = kTopCenter,
                        .box = {780, 56},
                        .pos = {0, -20}});
  // The same arithmetic within the card: 112 shorter and moved down 38 leaves 56 + 38 = 94 above
  // the list, clear of the title that ends at 76, and 18 below it.
  vt::GameObject& content =
      AddScrollList(card, {.name = "list", .spacing = 0, .inset = 12, .box = {-36, -112}, .pos = {0, -38}});
  const float width = kGridColumns * ItemEquipment::kSize.x + (kGridColumns - 1) * kGridGap;
  // The name is part of the path Awake binds, so its spelling must be the same in both places.
  vt::GameObject& grid = AddElement(content, {.name = "gird_content", .anchor = kTopLeft, .box = {width, 0}});
  auto& layout = grid.AddComponent<vt::GridLayoutGroup>();
  layout.cellSize = ItemEquipment::kSize;
  layout.cellSpacing = {kGridGap, kGridGap};
  layout.fixedColumns = kGridColumns;
  layout.childAlignment = vt::Alignment::UpperCenter;
}

}  // namespace

vt::GameObject& BuildMenuPageEquipment(vt::GameObject& strip) {
  vt::GameObject& page =
      AddElement(strip, {.name = "menuPageEquipment", .anchor = kStretchLeft, .pivot = {0, 0.5f}, .box = {900, 0}});
  BuildWornRow(page);
  BuildStorage(page);
  BuildItemInfoEquipment(page);
  // Added after the children, so that everything its Awake looks up by path already exists.
  page.AddComponent<MenuPageEquipment>();
  return page;
}

const std::vector<std::string>& EquipmentPageAssets() {
  // Static, because LobbyPanelAssets takes the address of the returned list.
  static const std::vector<std::string> keys = {
      "ui_panel",   "ui_item_bg", "ui_slot_empty", "icon_lock",         "ui_pill",
      "ui_tooltip", "ui_divider", "icon_close",    "ui_button_primary", "ui_button_primary_pressed"};
  return keys;
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void MenuPageEquipment::Awake() {
  vt::GameObject& self = gameObject();
  equipings.clear();
  // A slot is pushed even if its view was not found, so position i in the list is always slot i;
  // Refresh skips the empty ones.
  for (int i = 0; i < kSlots; ++i) equipings.push_back(Bind<ItemEquiping>(self, "equipings/" + std::to_string(i)));
  if (vt::GameObject* grid = BindObject(self, "storage/list/viewport/content/gird_content")) gird_content = grid;
  itemInfoEquipment = Bind<ItemInfoEquipment>(self, "itemInfoEquipment");
}

void MenuPageEquipment::SetData() {
  // Dropping the old handlers first lets the lobby call this each time it is shown without one
  // event redrawing the page twice.
  Clear();
  EventManager& bus = EventManager::Instance();
  // The handlers capture this page, so they must be dropped through handlers_ before the page goes
  // away.
  auto redraw = [this](const vt::Args& args) { Refresh(args); };
  handlers_.push_back(bus.Subscribe(GameEventType::BuyCapacity, redraw));
  handlers_.push_back(bus.Subscribe(GameEventType::EquipmentStatChange, redraw));
  handlers_.push_back(
      bus.Subscribe(GameEventType::EquipmentItemClick, [this](const vt::Args& args) { OnClickEquipmentItem(args); }));
  // A pop-up left open at the last visit would still show the item and action of that time.
  if (itemInfoEquipment) itemInfoEquipment->Hide();
  Refresh();
}

void MenuPageEquipment::Clear() { handlers_.clear(); }

void MenuPageEquipment::Refresh(const vt::Args&) {
  vt::GameObject* grid = gird_content.get();
  if (!grid) return;
  std::vector<std::pair<int32_t, int32_t>> storage;
  // The map yields ascending ids, and the stable sort below relies on that order for ties: ids 3,
  // 7, 9 with rarities 1, 3, 1 end up as 7, 3, 9.
  for (const auto& entry : LobbyDataManager::Instance().GetStorageEquipments()) storage.push_back(entry);
  auto rarity = [](int32_t id) {
    const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
    // An id without a table row counts as rarity 0 and so sorts among the lowest.
    return item ? item->rarity : 0;
  };
  // Rarest first; equal rarities keep the id order, so the grid does not
  // reshuffle when one count changes.
  std::stable_sort(storage.begin(), storage.end(),
                   [&rarity](const auto& a, const auto& b) { return rarity(a.first) > rarity(b.first); });
  const std::string key = pfb_equipment_item;
  ListOf(*grid).SetCount(
      storage.size(),
      [key](vt::GameObject& content) -> vt::GameObject& {
        vt::GameObject* made = vt::GameObject::Instantiate(key, &content);
        if (made) return *made;
        // A missing template is a build fault (logged by the loader); a plain
        // tile keeps the list whole.
        return AddElement(content, {.name = "missing", .anchor = kTopLeft, .box = ItemEquipment::kSize});
      },
      [&storage](vt::GameObject& entry, int i) {
        // The plain tile made for a missing template has no ItemEquipment and is left unfilled.
        // The list is captured by reference, so this callback is valid only while Refresh is
        // running.
        if (auto* view = entry.GetComponent<ItemEquipment>())
          view->SetData(storage[static_cast<size_t>(i)].first, storage[static_cast<size_t>(i)].second);
      });
  // Each slot is given its index, not an item. All are redrawn, because taking one item off shifts
  // the later ones and a new capacity level changes how many can be worn.
  for (size_t i = 0; i < equipings.size(); ++i)
    if (equipings[i]) equipings[i]->SetData(static_cast<int32_t>(i));
}

// Expects the item id first and the tapped view second. The pointer form of any_cast gives null on
// a type mismatch instead of throwing, so a malformed event is ignored.
void MenuPageEquipment::OnClickEquipmentItem(const vt::Args& args) {
  if (args.size() < 2 || !itemInfoEquipment) return;
  const auto* id = std::any_cast<int32_t>(&args[0]);
  if (!id) return;
  // any_cast matches only the exact stored type, so the sender must pass ItemEquiping* or
  // ItemEquipment* itself; a base class pointer would match neither branch. The type found decides
  // whether the pop-up offers taking off or putting on.
  if (auto* const* slot = std::any_cast<ItemEquiping*>(&args[1]); slot && *slot) {
    itemInfoEquipment->Show(*id, *slot);
  } else if (auto* const* stored = std::any_cast<ItemEquipment*>(&args[1]); stored && *stored) {
    itemInfoEquipment->Show(*id, *stored);
  }
}
