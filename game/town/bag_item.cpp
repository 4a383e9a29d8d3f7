// One entry of the bag's list (see bag_item.h).
#include "game/town/bag_item.h"

#include <any>
#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/flow/game_data_ref.h"
#include "game/survival/save_data_manager.h"
#include "game/ui/button_effect.h"
#include "game/ui/dialog_layout.h"

namespace {

// The count sits on a dark pill in the tile's corner, readable on every tint.
const vt::Color kPill = vt::Color::hex(0x3a2a22);
const vt::Color kBagItemOnPill = vt::Color::hex(0xfbf3e4);

vt::GameObject* BuildBagItem(vt::GameObject* parent) {
  using namespace vt::ui;
  vt::GameObject& tile = dialog::BuildUnder(parent, [](vt::GameObject& host) -> vt::GameObject& {
    return AddElement(host, {.name = BagItem::kTemplate, .anchor = kTopLeft, .box = BagItem::kSize});
  });
  // The tinted tile is the button, so a tap anywhere on it selects the item.
  // Icon and count ride on it, so the pulse of a tap moves the whole tile.
  vt::GameObject& self = AddButton(tile, {.name = "btn_self", .sprite = "ui_item_bg", .anchor = kStretch}).gameObject();
  AddImage(self, {.name = "img_icon", .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true,
                  .box = {-36, -36}});
  // The rim of the entry shown in the detail area; the bag switches it.
  AddImage(self, {.name = "img_selected", .sprite = "ui_item_selected", .raycast = false, .anchor = kStretch})
      .gameObject()
      .SetActive(false);
  vt::GameObject& pill = AddImage(self, {.name = "img_cnt_bg", .sprite = "ui_pill", .color = kPill, .raycast = false,
                                         .anchor = kBottomRight, .box = {76, 40}, .pos = {-6, 6}})
                             .gameObject();
  AddLabel(pill, {.name = "lbl_cnt", .size = 26, .color = kBagItemOnPill, .box = {-8, 0}}).setRaycastTarget(false);
  self.AddComponent<ButtonEffect>();
  tile.AddComponent<BagItem>();
  return &tile;
}

}  // namespace

vt::Color BagRarityColor(int32_t rarity) {
  const GameDataRef* ref = GameDataRef::Instance();
  return ref ? ref->RarityColor(rarity) : vt::Color::white();
}

void RegisterBagItemTemplate() { vt::Templates::Register(BagItem::kTemplate, BuildBagItem, {"ui_item_bg", "ui_item_selected", "ui_pill"}); }

void BagItem::Awake() {
  img_bg = vt::ui::Bind<vt::Image>(gameObject(), "btn_self");
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "btn_self/img_icon");
  lbl_cnt = vt::ui::Bind<vt::Label>(gameObject(), "btn_self/img_cnt_bg/lbl_cnt");
  btn_self = vt::ui::Bind<vt::Button>(gameObject(), "btn_self");
  if (vt::GameObject* rim = vt::ui::BindObject(gameObject(), "btn_self/img_selected")) img_selected = rim;
}

void BagItem::SetSelected(bool selected) {
  if (vt::GameObject* rim = img_selected.get()) rim->SetActive(selected);
}

void BagItem::SetData(int32_t id) {
  id_ = id;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  if (img_bg) img_bg->setColor(BagRarityColor(item ? item->rarity : 0));
  if (img_icon && item) vt::ui::LoadSprite(*img_icon, item->asset_path, vt::Image::Type::Simple);
  if (lbl_cnt) lbl_cnt->setText("x" + std::to_string(SaveDataManager::Instance().GetItemCnt(id)));
  if (!btn_self) return;
  btn_self->onClick.SetListener(
      [this] { EventManager::Instance().PostEvent(GameEventType::BagItemSelected, {std::any(id_)}); });
}
