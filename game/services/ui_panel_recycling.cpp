// The recycling station (see ui_panel_recycling.h).
//
// Index:
//   [layout]     the "UIPanelRecycling" template
//   [behaviour]  opening and closing, the list, the selected area
//   [sales]      one, all of a kind, the whole bag
#include "game/services/ui_panel_recycling.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "engine/ui/scroll_rect.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/services/recycling_item.h"
#include "game/services/services_look.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/dialog_layout.h"

namespace {

constexpr vt::Vec2 kRecycleTile{136, 136};
constexpr float kRecycleTileGap = 14;
constexpr int kRecycleColumns = 5;
constexpr const char* kRecycleSelected = "tran_root/selected_root";

// Gives null for an id the table does not know, so callers test the result or work on ids that
// were already filtered.
const BagItemCfg* RecycledItem(int32_t id) { return BagItemCfgMgr::Instance().GetDataByID(id); }

// Accepts null, so a lookup can be passed straight in and an unknown id simply counts as not
// recyclable.
bool IsRecyclable(const BagItemCfg* item) {
  return item && item->type == static_cast<int32_t>(BagItemType::RecyclingItem);
}

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

using namespace vt::ui;

// A grid of tiles that scrolls: the engine's scroll view, with a grid in
// place of its single column.
vt::GameObject& AddTileGrid(vt::GameObject& parent, const char* name, vt::Vec2 box, vt::Vec2 pos) {
  // A transparent image that, unlike the decorative ones, is left open to raycasts, so a drag that
  // starts between two tiles can still land on the view.
  vt::Image& view = AddImage(parent, {.name = name, .color = vt::Color::clear(), .anchor = kTopCenter, .box = box,
                                      .pos = pos});
  vt::ScrollRect& scroll = view.gameObject().AddComponent<vt::ScrollRect>();
  vt::GameObject& viewport = AddElement(view.gameObject(), {.name = "viewport", .box = {-16, -16}});
  // Cuts off the tiles that scroll past the edge of the view.
  viewport.AddComponent<vt::RectMask>();
  // Takes its width from the viewport and hangs from its top; the height comes from the fitter
  // below.
  vt::GameObject& content = AddElement(viewport, {.name = "content", .anchor = kStretchTop});
  auto& grid = content.AddComponent<vt::GridLayoutGroup>();
  grid.cellSize = kRecycleTile;
  grid.cellSpacing = {kRecycleTileGap, kRecycleTileGap};
  // Five tiles of 136 and four gaps of 14 take 736. The viewport is 776 less 16, so 760 wide, and
  // the left padding of 12 leaves 12 on the right too. Change the tile, the gap or the column
  // count and the padding must be worked out again.
  grid.fixedColumns = kRecycleColumns;
  // Rows fill from the left, as a bag does; a full row sits centred.
  grid.padding.left = 12;
  grid.padding.top = 4;
  // Lets the content grow with its rows. Three rows need 4 + 408 + 28 = 440 of the 460 visible, so
  // the list starts to scroll at the fourth row, with the sixteenth tile.
  content.AddComponent<vt::ContentSizeFitter>();
  // The scroll view moves the content within the viewport and needs both references, so they are
  // set once both objects exist.
  scroll.content = &RectOf(content);
  scroll.viewport = &RectOf(viewport);
  return content;
}

// A sale button: its caption, the coins it brings and how many it sells.
void AddSaleButton(vt::GameObject& parent, const char* name, const char* key, const char* price, const char* cnt,
                   Anchors anchor, vt::Vec2 pos) {
  // The price and cnt parameters are the names of the two labels, not their values. Awake binds
  // the labels by these names and RefreshSelectedShow fills them in.
  vt::GameObject& btn = dialog::AddTextButton(parent, key, {.name = name, .sprite = "ui_button_secondary",
                                                            .pressedSprite = "ui_button_secondary_pressed",
                                                            .textSize = 32, .textColor = ServicesLook::kInk,
                                                            .anchor = anchor, .box = {348, 176}, .pos = pos})
                            .gameObject();
  // Stacks three lines in the button's height of 176: the caption from 14 to 62, coin and price
  // around the middle, and the count from 120 to 160.
  Place(*btn.Find("lbl"), kTopCenter, kPivotAtAnchor, {320, 48}, {0, -14});
  AddImage(btn, {.name = "img_coin", .sprite = "icon_coin", .type = vt::Image::Type::Simple, .raycast = false,
                 .preserveAspect = true, .anchor = kCenter, .box = {44, 44}, .pos = {-70, -6}});
  // The label lies over the button, so it is taken out of raycasts and leaves the tap to the
  // button.
  AddLabel(btn, {.name = price, .size = 40, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                 .anchor = kCenter, .box = {150, 52}, .pos = {30, -6}})
      .setRaycastTarget(false);
  AddLabel(btn, {.name = cnt, .size = 28, .color = ServicesLook::kInk, .anchor = kBottomCenter, .box = {300, 40},
                 .pos = {0, 16}})
      .setRaycastTarget(false);
}

// Shares its place with lbl_subtitle: this area covers 216 to 644 below the top, the hint 330 to
// 530. RefreshSelectedShow shows one and hides the other. The tile grid starts at 660, just under
// both.
void BuildSelectedArea(vt::GameObject& root) {
  vt::GameObject& area = AddImage(root, {.name = "selected_root", .sprite = "ui_list_item", .raycast = false,
                                         .anchor = kTopCenter, .box = {776, 428}, .pos = {0, -216}})
                             .gameObject();
  // The plate behind the icon, tinted later with the rarity colour of the selected item.
  vt::GameObject& bg = AddImage(area, {.name = "img_selected_bg", .sprite = "ui_item_bg", .raycast = false,
                                       .anchor = kTopLeft, .box = {160, 160}, .pos = {24, -24}})
                           .gameObject();
  // The negative box insets the icon by 16 on each side, leaving 128 of the plate's 160. It has no
  // sprite yet because one is loaded with each selection.
  AddImage(bg, {.name = "img_selected_icon", .type = vt::Image::Type::Simple, .raycast = false,
                .preserveAspect = true, .box = {-32, -32}});
  AddLabel(area, {.name = "lbl_selected_name", .size = 40, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                  .anchor = kTopLeft, .box = {540, 56}, .pos = {208, -24}});
  AddLabel(area, {.name = "lbl_selected_desc", .size = 28, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                  .valign = vt::VAlign::Top, .wrap = true, .anchor = kTopLeft, .box = {540, 112}, .pos = {208, -88}});
  // The two buttons are 348 wide with a margin of 24, so this one ends at 372 and the other begins
  // at 404 in the area's width of 776.
  AddSaleButton(area, "btn_selected_sell", "ui.recycling.04", "lbl_selected_sell_price", "lbl_selected_sell_cnt",
                kBottomLeft, {24, 24});
  AddSaleButton(area, "btn_selected_sell_all", "ui.recycling.05", "lbl_selected_sell_all_price",
                "lbl_selected_sell_all_cnt", kBottomRight, {-24, 24});
}

// Builds the panel switched off and without tiles; those are made by RefreshItems when the panel
// opens. It carries a money display of its own, so it does not borrow the main panel's as the
// library does.
vt::GameObject* BuildUIPanelRecycling(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelRecycling::kTemplate, .sprite = "ui_panel", .box = {840, 1360}});
  });
  vt::GameObject& root = *panel.Find("tran_root");
  dialog::AddTextLabel(root, "ui.recycling.01", {.name = "lbl_title", .size = 48, .color = ServicesLook::kInk,
                                                 .anchor = kTopCenter, .box = {520, 72}, .pos = {0, -36}});
  AddButton(root, {.name = "btn_back", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {88, 88}, .pos = {-20, -20}});
  vt::GameObject& money = AddImage(root, {.name = "img_money_bg", .sprite = "ui_pill", .raycast = false,
                                          .anchor = kTopLeft, .box = {236, 68}, .pos = {32, -124}})
                              .gameObject();
  AddImage(money, {.name = "img_coin", .sprite = "icon_coin", .type = vt::Image::Type::Simple, .raycast = false,
                   .preserveAspect = true, .anchor = kMidLeft, .box = {52, 52}, .pos = {10, 0}});
  AddLabel(money, {.name = "lbl_cur_money", .size = 36, .color = ServicesLook::kInk, .halign = vt::HAlign::Left,
                   .anchor = kMidLeft, .box = {160, 56}, .pos = {70, 0}});
  dialog::AddTextLabel(root, "ui.recycling.02", {.name = "lbl_subtitle", .size = 34, .color = ServicesLook::kInk,
                                                 .wrap = true, .anchor = kTopCenter, .box = {680, 200},
                                                 .pos = {0, -330}});
  BuildSelectedArea(root);
  // The returned content object is not kept here; Awake finds it again by its path.
  AddTileGrid(root, "content_root", {776, 476}, {0, -660});
  vt::GameObject& all = dialog::AddTextButton(root, "ui.recycling.06",
                                              {.name = "btn_sell_all", .sprite = "ui_button_primary",
                                               .pressedSprite = "ui_button_primary_pressed", .textSize = 36,
                                               .textColor = dialog::OnPrimary(), .anchor = kBottomCenter,
                                               .box = {560, 136}, .pos = {0, 32}})
                            .gameObject();
  // Caption, coin and price share one line of the 560 wide button: 24 to 304, 318 to 370 and 374
  // to 544.
  Place(*all.Find("lbl"), kMidLeft, kPivotAtAnchor, {280, 60}, {24, 0});
  AddImage(all, {.name = "img_coin", .sprite = "icon_coin", .type = vt::Image::Type::Simple, .raycast = false,
                 .preserveAspect = true, .anchor = kMidRight, .box = {52, 52}, .pos = {-190, 0}});
  AddLabel(all, {.name = "lbl_sell_all_price", .size = 40, .color = dialog::OnPrimary(), .halign = vt::HAlign::Left,
                 .anchor = kMidRight, .box = {170, 60}, .pos = {-16, 0}})
      .setRaycastTarget(false);
  panel.AddComponent<UIPanelRecycling>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

// The list also holds a sprite this builder does not name, ui_item_selected_ring; the tiles are
// built later, as the bag's contents require.
void RegisterUIPanelRecyclingTemplate() {
  vt::Templates::Register(UIPanelRecycling::kTemplate, BuildUIPanelRecycling,
                          {"ui_panel", "ui_list_item", "ui_item_bg", "ui_item_selected_ring", "ui_pill", "icon_close", "icon_coin",
                           "ui_button_secondary", "ui_button_secondary_pressed", "ui_button_primary",
                           "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelRecycling::Awake() {
  const std::string sel = kRecycleSelected;
  lbl_subtitle = Bind<vt::Label>("tran_root/lbl_subtitle");
  // Despite its name, the field holds the inner "content" object, the parent of the tiles, and not
  // the outer "content_root" view. A plain object is not bound through Bind, so a failure is noted
  // by hand.
  if (vt::GameObject* list = vt::ui::BindObject(gameObject(), "tran_root/content_root/viewport/content")) {
    content_root = list;
  } else {
    NoteBindFailed();
  }
  lbl_cur_money = Bind<vt::Label>("tran_root/img_money_bg/lbl_cur_money");
  if (vt::GameObject* area = vt::ui::BindObject(gameObject(), sel)) {
    selected_root = area;
  } else {
    NoteBindFailed();
  }
  img_selected_bg = Bind<vt::Image>(sel + "/img_selected_bg");
  img_selected_icon = Bind<vt::Image>(sel + "/img_selected_bg/img_selected_icon");
  lbl_selected_name = Bind<vt::Label>(sel + "/lbl_selected_name");
  lbl_selected_desc = Bind<vt::Label>(sel + "/lbl_selected_desc");
  btn_selected_sell = Bind<vt::Button>(sel + "/btn_selected_sell");
  btn_selected_sell_all = Bind<vt::Button>(sel + "/btn_selected_sell_all");
  lbl_selected_sell_price = Bind<vt::Label>(sel + "/btn_selected_sell/lbl_selected_sell_price");
  lbl_selected_sell_cnt = Bind<vt::Label>(sel + "/btn_selected_sell/lbl_selected_sell_cnt");
  lbl_selected_sell_all_price = Bind<vt::Label>(sel + "/btn_selected_sell_all/lbl_selected_sell_all_price");
  lbl_selected_sell_all_cnt = Bind<vt::Label>(sel + "/btn_selected_sell_all/lbl_selected_sell_all_cnt");
  btn_sell_all = Bind<vt::Button>("tran_root/btn_sell_all");
  lbl_sell_all_price = Bind<vt::Label>("tran_root/btn_sell_all/lbl_sell_all_price");
  btn_back = Bind<vt::Button>("tran_root/btn_back");
}

// Each opening starts without a selection. The list, the prices and the clicks are set up first,
// then the events that keep them current while the panel is open.
void UIPanelRecycling::OnShow(const vt::Args&) {
  // Cleared before Refresh, which marks the tile matching this id and would otherwise mark the one
  // from the last visit.
  selected_id = -1;
  Refresh({});
  RefreshMoney({});
  BindClick(*btn_back, [this] { Hide(); });
  BindClick(*btn_sell_all, [this] { SellAll(); });
  BindClick(*btn_selected_sell, [this] { SellSelected(); });
  BindClick(*btn_selected_sell_all, [this] { SellSelectedAll(); });
  // A tapped tile reports its id through the event bus and holds no pointer to this panel.
  Subscribe(GameEventType::RecyclingItemSelected, [this](const vt::Args& a) { OnSelectItem(a); });
  // Selling consumes bag items, and that posts ItemUsed, so the sale methods do not redraw the
  // list themselves.
  Subscribe(GameEventType::ItemUsed, [this](const vt::Args& a) { Refresh(a); });
  // Keeps the money display current, which is why no sale method writes to lbl_cur_money.
  Subscribe(GameEventType::MoneyChanged, [this](const vt::Args& a) { RefreshMoney(a); });
  // With nothing selected this hides the selected area and shows the hint.
  RefreshSelectedShow();
}

void UIPanelRecycling::OnHide() {
  EventManager::Instance().PostEvent(GameEventType::TutorEnterCheck, {std::any(TutorialProgress::FocusLibrary)});
}

// Of the texts this class writes itself, only those of the selected area come from the language
// tables; the others are plain numbers.
void UIPanelRecycling::OnLanguageChanged() { RefreshSelectedShow(); }

// The list must be rebuilt first, because GetSellAllPrice adds up the ids it leaves behind.
void UIPanelRecycling::Refresh(const vt::Args&) {
  RefreshItems();
  lbl_sell_all_price->setText(std::to_string(GetSellAllPrice()));
}

void UIPanelRecycling::RefreshMoney(const vt::Args&) {
  const auto& run = SaveDataManager::Instance().data;
  // Shows 0 when no run is loaded.
  lbl_cur_money->setText(std::to_string(run ? run->money : 0));
}

// Expects the item id as the first argument and as exactly int32_t. With no argument, or one of
// another type, the cast gives null and the selection stays as it was.
void UIPanelRecycling::OnSelectItem(const vt::Args& args) {
  const auto* id = args.empty() ? nullptr : std::any_cast<int32_t>(&args[0]);
  if (!id) return;
  selected_id = *id;
  RefreshSelectedShow();
}

// Rebuilds ids from the bag and matches the tiles to it, one tile per kind of item however many
// the bag holds.
void UIPanelRecycling::RefreshItems() {
  // A new list every time: a sale walking the old one keeps its own copy.
  std::vector<int32_t> listed;
  const auto& run = SaveDataManager::Instance().data;
  if (run) {
    for (const auto& [id, cnt] : run->bag_data) {
      // Entries with a count of 0 are left out. Unknown ids fail IsRecyclable, which is what
      // allows the sort below to read the rarity without a null check.
      if (cnt > 0 && IsRecyclable(RecycledItem(id))) listed.push_back(id);
    }
  }
  // Highest rarity first; within a rarity the bag's own order, so the list
  // does not shuffle between refreshes.
  std::stable_sort(listed.begin(), listed.end(),
                   [](int32_t a, int32_t b) { return RecycledItem(a)->rarity > RecycledItem(b)->rarity; });
  // Must be in place before SetCount, whose second function reads ids by index.
  ids = std::move(listed);
  vt::GameObject* content = content_root.get();
  if (!content) return;
  // The first function makes a tile when the list needs one more; the second gives the tile at
  // position i the item at the same position in ids.
  vt::ui::ListOf(*content).SetCount(
      ids.size(), [](vt::GameObject& parent) -> vt::GameObject& { return BuildRecyclingItem(parent); },
      [this](vt::GameObject& entry, int i) { entry.GetComponent<RecyclingItem>()->SetData(ids[i]); });
  // A tile may now stand for another item than before, so the selection mark is set again from the
  // ids.
  MarkSelectedTile();
}

// Compares item ids, not positions, since an item can move when the list is rebuilt. With
// selected_id at -1 the marks are cleared.
void UIPanelRecycling::MarkSelectedTile() {
  vt::GameObject* content = content_root.get();
  if (!content) return;
  vt::ui::List list = vt::ui::ListOf(*content);
  for (int i = 0; i < list.count(); ++i) {
    RecyclingItem* tile = list.At(i)->GetComponent<RecyclingItem>();
    tile->SetSelected(tile->id() == selected_id);
  }
}

// The single source of the sale price: the labels and the payouts both use it, so they agree. An
// unknown item is worth 0.
int32_t UIPanelRecycling::UnitPrice(int32_t id) {
  const BagItemCfg* item = RecycledItem(id);
  return item ? GameDataManager::Instance().GetRecyclingPrice(item->price) : 0;
}

// Adds count times unit price over the listed kinds: 3 at 40 and 2 at 15 make 150. The counts are
// read from the bag now, so the result is only right before the items are consumed.
int32_t UIPanelRecycling::GetSellAllPrice() const {
  int64_t total = 0;
  for (int32_t id : ids)
    total += static_cast<int64_t>(SaveDataManager::Instance().GetItemCnt(id)) * UnitPrice(id);
  // The sum is kept in 64 bits and narrowed once at the end. 50,000 items at 50,000 would be 2.5
  // billion, more than an int32_t can hold.
  return Rules32::Clamp32(total);
}

// Redraws whatever depends on the selection. It must be called after each change of selected_id,
// and after a sale that alters the selected stack.
void UIPanelRecycling::RefreshSelectedShow() {
  MarkSelectedTile();
  vt::GameObject* area = selected_root.get();
  // Both -1 and an id missing from the table give null here and bring back the hint.
  const BagItemCfg* item = selected_id == -1 ? nullptr : RecycledItem(selected_id);
  if (!item) {
    if (area) area->SetActive(false);
    lbl_subtitle->gameObject().SetActive(true);
    return;
  }
  if (area) area->SetActive(true);
  lbl_subtitle->gameObject().SetActive(false);
  vt::ui::LoadSprite(*img_selected_icon, item->asset_path, vt::Image::Type::Simple);
  img_selected_bg->setColor(ServicesLook::RarityColor(item->rarity));
  const i18nDataManager& texts = i18nDataManager::Instance();
  // text key from BagItemCfg.name
  lbl_selected_name->setText(texts.GetText(item->name));
  // text key from BagItemCfg.desc
  lbl_selected_desc->setText(texts.GetText(item->desc));
  // Read from the bag on each call, so a stack that has just shrunk shows its new count.
  const int32_t cnt = SaveDataManager::Instance().GetItemCnt(selected_id);
  const int32_t unit = UnitPrice(selected_id);
  // For a single item the second button would sell the same thing as the first, so it appears from
  // two upwards.
  btn_selected_sell_all->gameObject().SetActive(cnt > 1);
  lbl_selected_sell_price->setText(std::to_string(unit));
  // Three items at 40 show 40 on the first button and 120 here. One factor is widened before the
  // multiplication, since widening the product would come too late to prevent overflow.
  lbl_selected_sell_all_price->setText(std::to_string(Rules32::Clamp32(static_cast<int64_t>(cnt) * unit)));
  lbl_selected_sell_cnt->setText(texts.GetText("ui.recycling.03", {std::any(int32_t{1})}));
  lbl_selected_sell_all_cnt->setText(texts.GetText("ui.recycling.03", {std::any(cnt)}));
}

// ---------------------------------------------------------------------------
// [sales]
// ---------------------------------------------------------------------------

namespace {

// The common end of both bulk sales: the coins are added, then the record is saved once with the
// items already gone, then one coin sound plays however many were sold.
void Paid(int32_t money) {
  SaveDataManager& saves = SaveDataManager::Instance();
  saves.AddMoney(money);
  saves.Save();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Coin);
}

}  // namespace

// Sells one item of the selected kind and keeps the selection while any are left, so the button
// can be pressed repeatedly.
void UIPanelRecycling::SellSelected() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // Covers a press with nothing selected or with the stack already empty; without it, coins would
  // be paid for no item.
  if (selected_id == -1 || saves.GetItemCnt(selected_id) <= 0) return;
  // The price of the item sold, read before the sale changes anything.
  const int32_t unit = UnitPrice(selected_id);
  // ItemUsed rebuilds the list during this call, while selected_id still names the item sold.
  saves.ConsumeItem(selected_id);
  saves.AddMoney(unit);
  // Saved after both the item and the coins have changed, so the record holds the complete sale.
  saves.Save();
  // The stack's count and price follow the sale; the last one clears the
  // selection and the hint comes back.
  if (saves.GetItemCnt(selected_id) <= 0) selected_id = -1;
  // After one sale from a stack of two, the area stays with a count of 1 and the sell-all button
  // disappears; after the next, the selection is already -1 and the hint is drawn.
  RefreshSelectedShow();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Coin);
}

void UIPanelRecycling::SellSelectedAll() {
  SaveDataManager& saves = SaveDataManager::Instance();
  if (selected_id == -1) return;
  // Read before the stack is consumed, since afterwards the count would no longer give the
  // payment.
  const int32_t cnt = saves.GetItemCnt(selected_id);
  if (cnt <= 0) return;
  // The same formula as the label on the button, so the amount paid is the amount shown.
  const int32_t paid = Rules32::Clamp32(static_cast<int64_t>(cnt) * UnitPrice(selected_id));
  saves.ConsumeAllItem(selected_id);
  Paid(paid);
  // The whole stack is gone, so unlike a single sale the selection is dropped without looking at
  // the count.
  selected_id = -1;
  RefreshSelectedShow();
}

// Sells the kinds in ids, that is the recyclable items only; the rest of the bag is left alone.
void UIPanelRecycling::SellAll() {
  SaveDataManager& saves = SaveDataManager::Instance();
  // Taken before the first item goes, because the price is worked out from what the bag still
  // holds.
  const int32_t total = GetSellAllPrice();
  // Each sale rebuilds `ids` (ItemUsed); walk the list as it stood.
  const std::vector<int32_t> sold = ids;
  for (int32_t id : sold) saves.ConsumeAllItem(id);
  // Paid as one sum after the loop, so there is a single save and a single sound for the whole
  // bag.
  Paid(total);
  selected_id = -1;
  RefreshSelectedShow();
}
