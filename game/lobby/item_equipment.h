// ItemEquipment: one stored (owned, not worn) equipment item on the
// equipment page: its tile tinted by rarity, its icon, how many are stored
// ("x2"), and a tap that asks for its explanation (the bus event
// EquipmentItemClick with the id and this view). Made from the "ItemEquipment"
// template, the page's pfb_equipment_item.
//
// Depends on: engine/ui, game/core/event_manager.h, lobby_look.h.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Button;
class Label;
}  // namespace vt

class ItemEquipment : public vt::Component {
 public:
  static constexpr const char* kTemplate = "ItemEquipment";
  static constexpr vt::Vec2 kSize{180, 180};

  vt::ui::Ref<vt::Label> lbl_cnt;
  vt::ui::Ref<vt::Button> btn;
  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;

  void Awake() override;
  void SetData(int32_t id, int32_t cnt);
  int32_t id() const { return id_; }

 private:
  int32_t id_ = 0;
};

// Registers the "ItemEquipment" template.
void RegisterItemEquipmentTemplate();
