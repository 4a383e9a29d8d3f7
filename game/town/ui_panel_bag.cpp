// The bag (see ui_panel_bag.h). Its order and texts are in ui_panel_bag_desc.cpp.
//
// Index:
//   [layout]     the "UIPanelBag" template
//   [behaviour]  opening, the list, the detail area, eating
#include "game/town/ui_panel_bag.h"

#include <any>
#include <functional>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/list.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/game_types.h"
#include "game/core/i18n_data_manager.h"
#include "game/core/sound_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/survival/game_data_manager.h"
#include "game/survival/save_data_manager.h"
#include "game/town/bag_item.h"
#include "game/ui/dialog_layout.h"
#include "game/ui/ui_manager.h"

// ---------------------------------------------------------------------------
// [layout]
// ---------------------------------------------------------------------------

namespace {

using namespace vt::ui;

// Lays out the bag panel and keeps its two halves, the grid of entries and the detail area, in
// step with one piece of state, selected_id. A BagItemSelected event brings an id, OnSelected
// stores it, and RefreshSelected redraws the detail area and the rims. RefreshList refills the
// grid from the run record when goods come or go and sets the rims again afterwards. Eating runs
// from Eat, through the warning panel when the meal is dangerous, to EatNow, which changes and
// saves the record.
constexpr int kBagColumns = 5;
constexpr float kBagGap = 12;
constexpr const char* kDetail = "tran_root/tran_detail";
constexpr const char* kBagSelected = "tran_root/tran_detail/item_selected_root";
constexpr const char* kGrid = "tran_root/tran_list/viewport/content/content_root";

// The hint and the group for the selected item share the same space; RefreshSelected shows one or
// the other.
void BuildDetail(vt::GameObject& root) {
  vt::GameObject& detail =
      AddElement(root, {.name = "tran_detail", .anchor = kStretchTop, .box = {-72, 430}, .pos = {0, -150}});
  dialog::AddTextLabel(detail, "ui.bag.03",
                       {.name = "title", .size = 34, .color = dialog::Ink(), .wrap = true, .box = {-40, -40}});
  vt::GameObject& selected = AddElement(detail, {.name = "item_selected_root"});
  vt::GameObject& tile = AddImage(selected, {.name = "img_selected_bg", .sprite = "ui_item_bg", .raycast = false,
                                             .anchor = kTopLeft, .box = {176, 176}})
                             .gameObject();
  AddImage(tile, {.name = "img_selected_icon", .type = vt::Image::Type::Simple, .raycast = false,
                  .preserveAspect = true, .box = {-40, -40}});
  AddLabel(selected, {.name = "lbl_selected_name", .size = 40, .color = dialog::Ink(), .halign = vt::HAlign::Left,
                      .anchor = kTopLeft, .box = {500, 64}, .pos = {200, -6}});
  // Top 76 plus height 100 ends at 176, level with the lower edge of the picture tile.
  dialog::AddTextButton(selected, "ui.bag.02",
                        {.name = "btn_eat", .sprite = "ui_button_primary", .pressedSprite = "ui_button_primary_pressed",
                         .textSize = 36, .textColor = dialog::OnPrimary(), .anchor = kTopLeft, .box = {240, 100},
                         .pos = {200, -76}});
  // Starts at 194 and is 236 high, which uses up the area's 430 exactly; more height for the row
  // above has to be taken from here.
  AddLabel(selected, {.name = "lbl_selected_desc", .size = 30, .color = dialog::Ink(), .halign = vt::HAlign::Left,
                      .valign = vt::VAlign::Top, .wrap = true, .anchor = kStretchTop, .box = {0, 236},
                      .pos = {0, -194}});
}

void BuildList(vt::GameObject& root) {
  constexpr float top = 612, bottom = 32;
  AddImage(root, {.name = "img_divider", .sprite = "ui_divider", .raycast = false, .anchor = kTopCenter,
                  .box = {760, 12}, .pos = {0, -(top - 20)}});
  // The list stretches with its parent, so the box says what to take off: 612 + 32 = 644. In a
  // root 1400 high that leaves 756, and moving the centre by (32 - 612) / 2 = -290 puts the top
  // edge 612 below the root's top and the bottom edge 32 above its end.
  vt::GameObject& content = AddScrollList(
      root, {.name = "tran_list", .spacing = 0, .inset = 12, .box = {-48, -(top + bottom)}, .pos = {0, (bottom - top) / 2}});
  // Five cells and the four gaps between them (4 * 12 = 48). It must agree with the column count
  // and spacing set on the grid below, or a row would not fit the element.
  const float width = kBagColumns * BagItem::kSize.x + (kBagColumns - 1) * kBagGap;
  vt::GameObject& grid = AddElement(content, {.name = "content_root", .anchor = kTopLeft, .box = {width, 0}});
  auto& layout = grid.AddComponent<vt::GridLayoutGroup>();
  layout.cellSize = BagItem::kSize;
  layout.cellSpacing = {kBagGap, kBagGap};
  layout.fixedColumns = kBagColumns;
  layout.childAlignment = vt::Alignment::UpperCenter;
}

vt::GameObject* BuildUIPanelBag(vt::GameObject* parent) {
  vt::GameObject& panel = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddPanel(host, {.name = UIPanelBag::kTemplate, .sprite = "ui_panel", .box = {840, 1400}});
  });
  // tran_root is not added here but comes with the panel; the rest is built inside it, which the
  // paths in Awake rely on.
  vt::GameObject& root = *panel.Find("tran_root");
  AddImage(root, {.name = "img_header", .sprite = "ui_panel_header", .raycast = false, .anchor = kStretchTop,
                  .box = {-48, 104}, .pos = {0, -24}});
  dialog::AddTextLabel(root, "ui.bag.01", {.name = "lbl_title", .size = 48, .color = dialog::Ink(),
                                           .anchor = kTopCenter, .box = {560, 80}, .pos = {0, -36}});
  AddButton(root, {.name = "btn_close", .sprite = "icon_close", .type = vt::Image::Type::Simple, .anchor = kTopRight,
                   .box = {88, 88}, .pos = {-30, -32}});
  BuildDetail(root);
  BuildList(root);
  panel.AddComponent<UIPanelBag>();
  panel.SetActive(false);
  return &panel;
}

}  // namespace

void RegisterUIPanelBagTemplate() {
  RegisterBagItemTemplate();
  vt::Templates::Register(UIPanelBag::kTemplate, BuildUIPanelBag,
                          {BagItem::kTemplate, "ui_panel", "ui_panel_header", "icon_close", "ui_item_bg",
                           "ui_divider", "ui_button_primary", "ui_button_primary_pressed"});
}

// ---------------------------------------------------------------------------
// [behaviour]
// ---------------------------------------------------------------------------

void UIPanelBag::Awake() {
  btn_close = Bind<vt::Button>("tran_root/btn_close");
  btn_mask = Bind<vt::Button>("img_mask");
  tran_root = vt::ObjectRef(gameObject().Find("tran_root"));
  content_root = vt::ObjectRef(gameObject().Find(kGrid));
  item_selected_root = vt::ObjectRef(gameObject().Find(kBagSelected));
  title = vt::ObjectRef(gameObject().Find(std::string(kDetail) + "/title"));
  img_selected_bg = Bind<vt::Image>(std::string(kBagSelected) + "/img_selected_bg");
  img_selected_icon = Bind<vt::Image>(std::string(kBagSelected) + "/img_selected_bg/img_selected_icon");
  btn_eat = Bind<vt::Button>(std::string(kBagSelected) + "/btn_eat");
  lbl_selected_name = Bind<vt::Label>(std::string(kBagSelected) + "/lbl_selected_name");
  lbl_selected_desc = Bind<vt::Label>(std::string(kBagSelected) + "/lbl_selected_desc");
  // These were looked up with Find, not Bind, so a missing one is reported by hand.
  if (!content_root || !item_selected_root || !title) {
    vt::log::error("ui", "UIPanelBag: the list or the detail area is missing from its template");
    NoteBindFailed();
  }
}

void UIPanelBag::OnShow(const vt::Args&) {
  BindClick(*btn_close, [this] { Hide(); });
  BindClick(*btn_mask, [this] { Hide(); });
  BindClick(*btn_eat, [this] { Eat(); });
  // Cleared before the refreshes, so a selection from the last opening does not come back.
  selected_id = -1;
  RefreshSelected();
  RefreshList();
  Subscribe(GameEventType::BagItemSelected, [this](const vt::Args& args) { OnSelected(args); });
  Subscribe(GameEventType::ItemUsed, [this](const vt::Args&) { RefreshList(); });
  Subscribe(GameEventType::GoodsGot, [this](const vt::Args&) { RefreshList(); });
}

// The name and description are written as finished text, so they have to be fetched again in the
// new language.
void UIPanelBag::OnLanguageChanged() { RefreshSelected(); }

void UIPanelBag::RefreshList() {
  vt::GameObject* grid = content_root.get();
  if (!grid) return;
  const auto& run = SaveDataManager::Instance().data;
  const std::vector<int32_t> ids = run ? SortedIds(run->bag_data) : std::vector<int32_t>{};
  const std::string key = pfb_item;
  // The binder takes ids by reference, and ids ends with this method, so it may only run inside
  // this call; the maker holds its own copy of the key.
  vt::ui::ListOf(*grid).SetCount(
      ids.size(),
      [key](vt::GameObject& content) -> vt::GameObject& {
        if (vt::GameObject* made = vt::GameObject::Instantiate(key, &content)) return *made;
        // A missing template is a build fault (the loader logs it); a plain
        // tile keeps the grid whole.
        return AddElement(content, {.name = "missing", .anchor = kTopLeft, .box = BagItem::kSize});
      },
      [&ids](vt::GameObject& entry, int i) {
        if (auto* view = entry.GetComponent<BagItem>()) view->SetData(ids[static_cast<size_t>(i)]);
      });
  // Entries go by position: when the first of items 4, 7 and 9 is used up, entry 0 shows 7 from
  // then on, so the rims have to be set again by id.
  MarkSelected();
}

void UIPanelBag::MarkSelected() {
  vt::GameObject* grid = content_root.get();
  if (!grid) return;
  const vt::ui::List list = vt::ui::ListOf(*grid);
  for (int i = 0; i < list.count(); ++i) {
    vt::GameObject* entry = list.At(i);
    BagItem* view = entry ? entry->GetComponent<BagItem>() : nullptr;
    if (view) view->SetSelected(view->id() == selected_id);
  }
}

void UIPanelBag::RefreshSelected() {
  // An id without a table row counts as no selection, so the hint shows.
  const BagItemCfg* item = selected_id < 0 ? nullptr : BagItemCfgMgr::Instance().GetDataByID(selected_id);
  if (vt::GameObject* root = item_selected_root.get()) root->SetActive(item != nullptr);
  if (vt::GameObject* hint = title.get()) hint->SetActive(item == nullptr);
  // Done before the early return, so that clearing the selection also takes the rim off the old
  // entry.
  MarkSelected();
  if (!item) return;
  vt::ui::LoadSprite(*img_selected_icon, item->asset_path, vt::Image::Type::Simple);
  img_selected_bg->setColor(BagRarityColor(item->rarity));
  // text key from BagItemCfg.name
  lbl_selected_name->setText(i18nDataManager::Instance().GetText(item->name));
  lbl_selected_desc->setText(LobbyLook::OnPaper(Description(selected_id)));
  btn_eat->gameObject().SetActive(item->type == static_cast<int32_t>(BagItemType::Food));
}

void UIPanelBag::OnSelected(const vt::Args& args) {
  // The pointer form of any_cast gives null on another type instead of throwing; the payload must
  // be exactly int32_t, or the event is ignored.
  const auto* id = args.empty() ? nullptr : std::any_cast<int32_t>(&args[0]);
  if (!id) return;
  selected_id = *id;
  RefreshSelected();
}

void UIPanelBag::Eat() {
  if (selected_id < 0) return;
  // Copied, because the meal may run after the warning, when selected_id can have changed.
  const int32_t id = selected_id;
  // Declared as std::function, not auto: the std::any below then holds that very type, and
  // any_cast finds only an exact match.
  std::function<void()> meal = [this, id] { EatNow(id); };
  if (!GameDataManager::Instance().IsConsumeDanger(id)) {
    meal();
    return;
  }
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowUI(UIPanelType::UIPanelWarning,
             {std::any(int32_t{1}), std::any(WarningDetectAction::Eat), std::any(std::move(meal))});
}

void UIPanelBag::EatNow(int32_t id) {
  SaveDataManager& saves = SaveDataManager::Instance();
  // Gone meanwhile (the last piece eaten while the warning was up): nothing to eat.
  if (saves.GetItemCnt(id) <= 0) return;
  saves.ConsumeItem(id);
  // Saved after the piece is taken, so the stored record has the lower count.
  saves.Save();
  // From 2 to 1 the selection stays for another bite; from 1 to 0 it is cleared, unless something
  // else has been selected meanwhile.
  if (saves.GetItemCnt(id) <= 0 && selected_id == id) {
    selected_id = -1;
    RefreshSelected();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SfxType::Eat);
}
