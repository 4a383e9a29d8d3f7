// One stored equipment item (see item_equipment.h).
#include "game/lobby/item_equipment.h"

#include <any>
#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/ui/dialog_layout.h"

namespace {

// Builds the tile for a stored item and registers it as a template, so tiles are made by name. The
// builder lays out button, icon and count pill, then adds the component, whose Awake finds those
// children by their names. SetData fills a tile with an item and a count and can be called again
// to show another. A tap posts the item's id and this view on the event bus and changes nothing
// itself.
vt::GameObject& BuildItemEquipment(vt::GameObject& parent) {
  using namespace vt::ui;
  vt::GameObject& tile =
      AddElement(parent, {.name = ItemEquipment::kTemplate, .anchor = kTopLeft, .box = ItemEquipment::kSize});
  // The tile's tinted picture is its button (see ShopRdItem).
  AddButton(tile, {.name = "btn", .sprite = "ui_item_bg", .anchor = kStretch});
  // The icon and the pill over the button let taps pass, so the whole tile reacts. The icon gets
  // 180 - 36 = 144 units a side and sits 6 units high, away from the pill in the bottom corner.
  AddImage(tile, {.name = "img_icon",
                  .type = vt::Image::Type::Simple,
                  .raycast = false,
                  .preserveAspect = true,
                  .box = {-36, -36},
                  .pos = {0, 6}});
  vt::GameObject& pill = AddImage(tile, {.name = "img_cnt",
                                         .sprite = "ui_pill",
                                         .type = vt::Image::Type::Sliced,
                                         .raycast = false,
                                         .anchor = kBottomRight,
                                         .box = {84, 48},
                                         .pos = {-8, 8}})
                             .gameObject();
  AddLabel(pill, {.name = "lbl_cnt", .size = 26, .color = LobbyLook::kOnButton, .box = {-12, -4}});
  tile.AddComponent<ItemEquipment>();
  return tile;
}

}  // namespace

// Has to run before a tile is asked for by name. The list at the end names the two sprites the
// builder uses; the icon is not among them, since its path comes from the item's row.
void RegisterItemEquipmentTemplate() {
  vt::Templates::Register(ItemEquipment::kTemplate,
                          [](vt::GameObject* parent) {
                            // The inner lambda spells out its reference return type because a
                            // deduced one would drop the reference and return a GameObject by
                            // value. The address taken here must be that of the built tile.
                            return &dialog::BuildUnder(
                                parent, [](vt::GameObject& p) -> vt::GameObject& { return BuildItemEquipment(p); });
                          },
                          {"ui_item_bg", "ui_pill"});
}

void ItemEquipment::Awake() {
  // The count label sits inside the pill, so its path goes through img_cnt; renaming either
  // element in the builder breaks this lookup.
  lbl_cnt = vt::ui::Bind<vt::Label>(gameObject(), "img_cnt/lbl_cnt");
  btn = vt::ui::Bind<vt::Button>(gameObject(), "btn");
  img_bg = vt::ui::Bind<vt::Image>(gameObject(), "btn");
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "img_icon");
}

// Each part is tested on its own, so a tile with one part missing still shows the others.
void ItemEquipment::SetData(int32_t id, int32_t cnt) {
  id_ = id;
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  if (lbl_cnt) lbl_cnt->setText("x" + std::to_string(cnt));
  // An id without a table row is tinted as rarity 0.
  if (img_bg) img_bg->setColor(LobbyLook::RarityColor(item ? item->rarity : 0));
  if (img_icon && item) vt::ui::LoadSprite(*img_icon, item->asset_path, vt::Image::Type::Simple);
  if (!btn) return;
  // The listener reads id_ at the tap and not a copy from this call, so it follows whatever item
  // the tile holds by then.
  btn->onClick.SetListener([this] {
    EventManager::Instance().PostEvent(GameEventType::EquipmentItemClick, {std::any(id_), std::any(this)});
  });
}
