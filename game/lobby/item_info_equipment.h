// ItemInfoEquipment: the equipment page's pop-up for one item: the same card
// as the draw result's ItemInfo, with an action under it. Opened from a worn
// slot it offers to take the item off; opened from the storage it offers to
// put it on. When the rules refuse, the button is gone and lbl_warning says
// why ("Can't wear this: no free slot.", "Can't take this off: … still needs
// it."). The action changes the profile through LobbyDataManager, which posts
// EquipmentStatChange, so the page redraws at once; then the pop-up closes.
//
// Depends on: item_info.h (the card), item_equiping.h, item_equipment.h,
// game/lobby/lobby_data_manager.h, game/core/i18n_data_manager.h.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

#include "game/lobby/item_info.h"

namespace vt {
class Label;
class Button;
}  // namespace vt
class ItemEquiping;
class ItemEquipment;

class ItemInfoEquipment : public vt::Component, public ItemCardParts {
 public:
  // The view that was tapped: a worn slot (take off) or a stored item (put on).
  using Source = std::variant<ItemEquiping*, ItemEquipment*>;

  vt::ui::Ref<vt::Label> lbl_warning;
  vt::ui::Ref<vt::Label> lbl_btn;
  vt::ui::Ref<vt::Button> btn_equ;

  void Awake() override;

  void SetData(int32_t item_id, Source src);
  // Fills the card, fades it in and puts it over the tapped view.
  void Show(int32_t id, Source src);
  void Hide();

 private:
  void SetTakeOff(int32_t item_id, const ItemEquiping& slot);
  void SetPutOn(int32_t item_id);
  bool bound() const;
};

// Builds the pop-up under parent, hidden.
vt::GameObject& BuildItemInfoEquipment(vt::GameObject& parent);
