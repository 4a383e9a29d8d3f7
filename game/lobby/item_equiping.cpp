// One worn-equipment slot (see item_equiping.h).
#include "game/lobby/item_equiping.h"

#include <any>

#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/event_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/survival/save_data_manager.h"

// Builds a worn-equipment slot and fills it from the profile by slot index. The component is added
// last, once the children that Awake looks up by name exist. SetData can be called again at any
// time: it works out whether the slot is locked, empty or filled and sets lock, icon, tint and tap
// to match. A filled slot does not open anything itself but posts an event that carries the id and
// this view.
vt::GameObject& BuildItemEquiping(vt::GameObject& parent, const char* name) {
  using namespace vt::ui;
  vt::GameObject& slot = AddElement(parent, {.name = name, .anchor = kTopLeft, .box = ItemEquiping::kSize});
  // The slot's picture is its button (see ShopRdItem).
  AddButton(slot, {.name = "btn", .sprite = "ui_item_bg", .anchor = kStretch});
  // The icon covers the button, so it must let taps through to it. The negative box is taken off
  // the parent's size: 150 - 30 leaves 120 units a side.
  AddImage(slot, {.name = "img_icon",
                  .type = vt::Image::Type::Simple,
                  .raycast = false,
                  .preserveAspect = true,
                  .box = {-30, -30}});
  vt::GameObject& lock =
      AddImage(slot,
               {.name = "lock_root", .sprite = "ui_slot_empty", .type = vt::Image::Type::Sliced, .raycast = false})
          .gameObject();
  AddImage(lock, {.name = "img_lock",
                  .sprite = "icon_lock",
                  .type = vt::Image::Type::Simple,
                  .raycast = false,
                  .preserveAspect = true,
                  .anchor = kCenter,
                  .box = {72, 72}});
  slot.AddComponent<ItemEquiping>();
  return slot;
}

void ItemEquiping::Awake() {
  // The background and the button are two components of the same "btn" element, so tinting img_bg
  // colours the button.
  img_bg = vt::ui::Bind<vt::Image>(gameObject(), "btn");
  img_icon = vt::ui::Bind<vt::Image>(gameObject(), "img_icon");
  if (vt::GameObject* lock = vt::ui::BindObject(gameObject(), "lock_root")) lock_root = lock;
  btn = vt::ui::Bind<vt::Button>(gameObject(), "btn");
}

void ItemEquiping::SetData(int32_t idx) {
  if (!img_bg || !img_icon || !lock_root.get() || !btn) return;
  idx_ = idx;
  const GlobalSaveData& profile = SaveDataManager::Instance().globalSaveData;
  // The capacity level counts open slots while idx starts at 0: at level 2, slots 0 and 1 are open
  // and slot 2 is locked.
  const bool locked = profile.capacity_lv < idx + 1;
  // A negative idx becomes a huge size_t here and so counts as empty, which keeps it away from the
  // lookup below.
  const bool empty = static_cast<size_t>(idx) >= profile.equiping.size();
  lock_root.get()->SetActive(locked);
  img_icon->gameObject().SetActive(!locked && !empty);
  // Done before the early return, or a slot that has since been emptied would still post its
  // former item.
  btn->onClick.RemoveAllListeners();
  if (locked || empty) {
    img_bg->setColor(vt::Color::white());
    return;
  }
  const int32_t id = profile.equiping[static_cast<size_t>(idx)];
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  img_bg->setColor(LobbyLook::RarityColor(item ? item->rarity : 0));
  if (item) vt::ui::LoadSprite(*img_icon, item->asset_path, vt::Image::Type::Simple);
  // The tap posts the id captured at this filling. Receivers have to any_cast the view to exactly
  // ItemEquiping*, not to a base class pointer.
  btn->onClick.AddListener([this, id] {
    EventManager::Instance().PostEvent(GameEventType::EquipmentItemClick, {std::any(id), std::any(this)});
  });
}
