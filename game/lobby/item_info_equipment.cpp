// The equipment page's item pop-up (see item_info_equipment.h).
#include "game/lobby/item_info_equipment.h"

#include <any>
#include <string>

#include "engine/ui/build.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/config/config_tables.h"
#include "game/core/i18n_data_manager.h"
#include "game/lobby/item_equiping.h"
#include "game/lobby/item_equipment.h"
#include "game/lobby/item_info.h"
#include "game/lobby/lobby_data_manager.h"
#include "game/lobby/lobby_look.h"
#include "game/ui/button_effect.h"

namespace {

// Puts an action under the shared item card: take the item off, put it on, or a warning that says
// why neither is possible. Show takes the item id and the tapped view; the kind of view decides
// between SetTakeOff and SetPutOn. Each asks LobbyDataManager whether the change is allowed, then
// shows either the warning or the button, never both. The change itself is made by
// LobbyDataManager when the button is tapped, after which the pop-up hides.
i18nDataManager& EquipTexts() { return i18nDataManager::Instance(); }

// Returns an empty name for an id without a row, such as the -1 the callers start from, so a
// warning can still be put together.
std::string ItemName(int32_t id) {
  const BagItemCfg* item = BagItemCfgMgr::Instance().GetDataByID(id);
  // text key from BagItemCfg.name
  return item ? EquipTexts().GetText(item->name) : std::string();
}

}  // namespace

vt::GameObject& BuildItemInfoEquipment(vt::GameObject& parent) {
  using namespace vt::ui;
  // The attributes end at 296 + 180 = 476 on a card 700 high, which leaves 224 units at the bottom
  // for the warning or the button.
  vt::GameObject& popup = BuildItemCard(parent, "itemInfoEquipment", {640, 700}, 180);
  // Relies on BuildItemCard having made a child of this name; the result is used without a test.
  vt::GameObject& card = *popup.Find("tran_root");
  // The warning takes 34 to 144 from the bottom and the button 36 to 136, so they share one place
  // and only one of them may be active.
  AddLabel(card, {.name = "lbl_warning",
                  .size = 30,
                  .color = LobbyLook::kShortRed,
                  .valign = vt::VAlign::Middle,
                  .wrap = true,
                  .anchor = kStretchBottom,
                  .pivot = {0.5f, 0},
                  .box = {-72, 110},
                  .pos = {0, 34}});
  vt::Button& equ = AddButton(card, {.name = "btn_equ",
                                     .sprite = "ui_button_primary",
                                     .pressedSprite = "ui_button_primary_pressed",
                                     .anchor = kBottomCenter,
                                     .box = {300, 100},
                                     .pos = {0, 36}});
  equ.gameObject().AddComponent<ButtonEffect>();
  AddLabel(equ.gameObject(), {.name = "lbl_btn", .size = 36, .color = LobbyLook::kOnButton, .box = {-20, -8}});
  popup.AddComponent<ItemInfoEquipment>();
  popup.SetActive(false);
  return popup;
}

void ItemInfoEquipment::Awake() {
  vt::GameObject& self = gameObject();
  BindCard(self);
  lbl_warning = vt::ui::Bind<vt::Label>(self, "tran_root/lbl_warning");
  lbl_btn = vt::ui::Bind<vt::Label>(self, "tran_root/btn_equ/lbl_btn");
  btn_equ = vt::ui::Bind<vt::Button>(self, "tran_root/btn_equ");
}

bool ItemInfoEquipment::bound() const {
  return CardBound() && lbl_warning && lbl_btn && btn_equ;
}

void ItemInfoEquipment::SetData(int32_t item_id, Source src) {
  if (!bound()) return;
  FillCard(item_id, [this] { Hide(); });
  // The branches below only add a listener. Without this, a card opened a second time would also
  // carry out the action for the earlier item.
  btn_equ->onClick.RemoveAllListeners();
  // Only a slot pointer that is not null means taking off; a stored item's view, or a null slot,
  // leads to putting on.
  if (auto* const* slot = std::get_if<ItemEquiping*>(&src); slot && *slot) {
    SetTakeOff(item_id, **slot);
  } else {
    SetPutOn(item_id);
  }
}

void ItemInfoEquipment::SetTakeOff(int32_t item_id, const ItemEquiping& slot) {
  int32_t depended_id = -1;
  // depended_id is passed for the check to fill in and is read only when removal is refused, to
  // name the item in the warning.
  const bool allowed = LobbyDataManager::Instance().CanEquipmentRemove(item_id, depended_id);
  lbl_warning->gameObject().SetActive(!allowed);
  btn_equ->gameObject().SetActive(allowed);
  if (!allowed) {
    lbl_warning->setText(EquipTexts().GetText("ui.menu.equipment.6") +
                         EquipTexts().GetText("ui.menu.equipment.7", {std::any(ItemName(depended_id))}));
    return;
  }
  lbl_btn->setText(EquipTexts().GetText("ui.menu.equipment.2"));
  // The index is copied out, so the tap does not depend on the slot view, which may have been
  // refilled or destroyed by then.
  const int32_t idx = slot.Idx();
  btn_equ->onClick.AddListener([this, idx] {
    LobbyDataManager::Instance().RemoveEquipingItemAtIdx(idx);
    Hide();
  });
}

void ItemInfoEquipment::SetPutOn(int32_t item_id) {
  EquipWarningReason reason = EquipWarningReason::None;
  int32_t depending_id = -1;
  // Both reason and depending_id are read only after a refusal, and depending_id only for
  // DependingRestrict.
  const bool allowed = LobbyDataManager::Instance().CanEquip(item_id, reason, depending_id);
  lbl_warning->gameObject().SetActive(!allowed);
  btn_equ->gameObject().SetActive(allowed);
  if (!allowed) {
    std::string why;
    switch (reason) {
      case EquipWarningReason::DependingRestrict:
        why = EquipTexts().GetText("ui.menu.equipment.4", {std::any(ItemName(depending_id))});
        break;
      case EquipWarningReason::UniqueRestrict:
        why = EquipTexts().GetText("ui.menu.equipment.8");
        break;
      case EquipWarningReason::NoSpace:
        why = EquipTexts().GetText("ui.menu.equipment.5");
        break;
      default:
        break;
    }
    // An item the rules know no way to wear gets no reason of its own, but
    // still the first part, so the card never refuses in silence.
    lbl_warning->setText(EquipTexts().GetText("ui.menu.equipment.3") + why);
    return;
  }
  lbl_btn->setText(EquipTexts().GetText("ui.menu.equipment.1"));
  // The id is captured by value because the parameter is gone by the time the button is tapped.
  btn_equ->onClick.AddListener([this, item_id] {
    LobbyDataManager::Instance().EquipItem(item_id);
    Hide();
  });
}

void ItemInfoEquipment::Show(int32_t id, Source src) {
  SetData(id, src);
  FadeIn(gameObject());
  // std::visit needs one return type for all alternatives, so each pointer is converted to the
  // common base; a null stays null. The conversion needs the full definitions of both view
  // classes, which is why both headers are included.
  vt::Component* view = std::visit([](auto* v) -> vt::Component* { return v; }, src);
  // Without a view to stand next to, the card stays where it was last placed.
  if (view && tran_root.get()) PlaceInside(*tran_root.get(), view->transform().position());
}

void ItemInfoEquipment::Hide() { gameObject().SetActive(false); }
