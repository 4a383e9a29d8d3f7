// One recyclable of the recycling station's list (see recycling_item.h).
#include "game/services/recycling_item.h"

#include <any>

#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/services/services_look.h"
#include "game/survival/save_data_manager.h"

// The component goes on last, once the children that Awake looks up by path are in place. The tile
// has no item until SetData gives it one.
vt::GameObject& BuildRecyclingItem(vt::GameObject& parent) {
  using namespace vt::ui;
  vt::GameObject& tile = AddElement(parent, {.name = "item", .anchor = kTopLeft, .box = {136, 136}});
  // The tinted tile is the button, so the press shows on the tile itself.
  vt::GameObject& btn = AddButton(tile, {.name = "btn_self", .sprite = "ui_item_bg", .anchor = kStretch}).gameObject();
  AddImage(btn, {.name = "img_icon", .type = vt::Image::Type::Simple, .raycast = false, .preserveAspect = true,
                 .box = {-32, -32}});
  // Marks the tile whose item the selected area shows.
  AddImage(btn, {.name = "img_selected", .sprite = "ui_item_selected_ring", .raycast = false});
  // The count sits on a small dark plate: light text reads on every tint.
  vt::GameObject& plate = AddImage(btn, {.name = "img_cnt_bg", .sprite = "ui_pill", .color = ServicesLook::kPlate,
                                         .raycast = false, .anchor = kBottomRight, .box = {76, 40}, .pos = {-6, 6}})
                              .gameObject();
  AddLabel(plate, {.name = "lbl_cnt", .size = 26, .color = ServicesLook::kOnButton, .box = {-8, 0}})
      .setRaycastTarget(false);
  tile.AddComponent<RecyclingItem>();
  return tile;
}

void RecyclingItem::Awake() {
  // The background and the button are the same object, so the rarity tint set through img_bg
  // colours the button's own image.
  img_bg = vt::ui::Bind<vt::Image>(gameObject(), "btn_self");
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "btn_self/img_icon");
  lbl_cnt = vt::ui::Bind<vt::Label>(gameObject(), "btn_self/img_cnt_bg/lbl_cnt");
  btn_self = vt::ui::Bind<vt::Button>(gameObject(), "btn_self");
}

// SetData leaves the ring alone, so whoever moves the selection must switch the old tile off as
// well as the new one on.
void RecyclingItem::SetSelected(bool on) {
  if (vt::GameObject* ring = gameObject().Find("btn_self/img_selected")) ring->SetActive(on);
}

// An id missing from the table gets the tint of rarity 0 and keeps the icon it had, while the
// count and the listener still follow the new id. The count is read once here, so a change in the
// bag shows only after another call.
void RecyclingItem::SetData(int32_t id) {
  id_ = id;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  if (img_bg) img_bg->setColor(ServicesLook::RarityColor(item ? item->rarity : 0));
  if (img_icon && item) vt::ui::LoadSprite(*img_icon, item->asset_path, vt::Image::Type::Simple);
  if (lbl_cnt) lbl_cnt->setText("x" + std::to_string(SaveDataManager::Instance().GetItemCnt(id)));
  if (!btn_self) return;
  // The id is captured by value and travels as an int32_t inside std::any, so a receiver must cast
  // to exactly that type.
  btn_self->onClick.SetListener(
      [id] { EventManager::Instance().PostEvent(GameEventType::RecyclingItemSelected, {std::any(id)}); });
}
