// MenuPageEquipment: the lobby's equipment page: the worn slots and the
// storage list. BuildMenuPageEquipment makes this page under the lobby's strip,
// 900 units wide and as tall as the strip, named "menuPageEquipment", with this
// component on its root object.
//
// The page shows five worn slots (ItemEquiping, one per capacity level, those
// above the level locked) and a scrolling grid of what is owned but not worn
// (ItemEquipment, rarest first, made from pfb_equipment_item). A tap on a
// filled slot or a stored item opens ItemInfoEquipment over it.
//
// Bus handlers: while the lobby is up (SetData to Clear) the page redraws on
// BuyCapacity and EquipmentStatChange and opens the pop-up on
// EquipmentItemClick. The stored items are reused from one redraw to the
// next, so "gird_content/0" always names the rarest stored item shown.
//
// Depends on: engine/scene/game_object.h, game/core/event_manager.h,
// game/lobby/lobby_data_manager.h, item_equiping.h, item_equipment.h,
// item_info_equipment.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "game/core/event_manager.h"

class ItemEquiping;
class ItemInfoEquipment;

class MenuPageEquipment : public vt::Component {
 public:
  static constexpr int kSlots = 5;

  std::vector<vt::ui::Ref<ItemEquiping>> equipings;
  vt::ObjectRef gird_content;
  // The template key of one stored item.
  std::string pfb_equipment_item = "ItemEquipment";
  vt::ui::Ref<ItemInfoEquipment> itemInfoEquipment;

  void Awake() override;

  // Fills the page from the profile record and registers its bus handlers.
  void SetData();
  // Bus handler of BuyCapacity and EquipmentStatChange.
  void Refresh(const vt::Args& args = vt::NoArgs());
  // Removes the handlers SetData registered (the lobby's Hide calls it).
  void Clear();
  // Bus handler of EquipmentItemClick: [0] the id, [1] the tapped
  // ItemEquiping* or ItemEquipment*.
  void OnClickEquipmentItem(const vt::Args& args);

 private:
  std::vector<EventManager::Subscription> handlers_;
};

vt::GameObject& BuildMenuPageEquipment(vt::GameObject& strip);

// Every sprite the equipment page draws, for the asset list of the template
// that builds the page (the lobby panel's).
const std::vector<std::string>& EquipmentPageAssets();
