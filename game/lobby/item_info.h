// ItemInfo: the pop-up on the draw result that explains one drawn item: its
// name, its description and what it does (one coloured line per attribute, or
// the special line of a special item). It fades in over 0.2 s next to the
// tapped result, kept whole inside the result card, and closes with its own
// button or a tap beside it.
//
// The helpers below serve ItemInfoEquipment too, which shows the same card
// with an action under it.
//
// Depends on: engine/ui (build, bind, canvas group), game/core (i18n, const),
// game/config (bag item and effect tables), game/survival/game_data_manager.h
// (the special line).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Label;
class Button;
class CanvasGroup;
}  // namespace vt

// The parts of the card both pop-ups share (see BuildItemCard), bound once
// from the pop-up's root so the two cannot drift apart.
struct ItemCardParts {
  vt::ui::Ref<vt::Label> lbl_name;
  vt::ui::Ref<vt::Label> lbl_desc;
  vt::ui::Ref<vt::Label> lbl_attr;
  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::CanvasGroup> canvasGroup;
  // The card itself, which moves next to the tapped view, and the veil
  // around it that closes it when tapped.
  vt::ObjectRef tran_root;
  vt::ui::Ref<vt::Button> btn_mask;

  void BindCard(vt::GameObject& popup);
  // Whether every shared part was found.
  bool CardBound() const;
  // Fills the texts for item_id; the close button and the veil call hide.
  void FillCard(int32_t item_id, const std::function<void()>& hide);
  // Shows the pop-up, fading it in from clear over 0.2 s.
  void FadeIn(vt::GameObject& popup);
};

class ItemInfo : public vt::Component, public ItemCardParts {
 public:
  void Awake() override;

  void SetData(int32_t item_id);
  // Fills the card for id and fades it in.
  void Show(int32_t id);
  // Moves the card next to a view, whole inside the pop-up's parent.
  void PlaceAt(vt::Vec2 worldPoint);
  void Hide();
};

// What an item does, as both info pop-ups write it: for an item of the
// Default sub-type one line per effect in table order, "<name> +N" in
// UNI_BLACK above 0 and "<name> N" in UNI_RED otherwise, each closed by a
// line break; for any other sub-type its special line.
std::string ItemAttrText(int32_t item_id);

// Fills name, description and attribute text of an info card (shown on
// paper, so the bright colours are made readable).
void FillItemCard(vt::Label& name, vt::Label& desc, vt::Label& attr, int32_t item_id);

// Puts the pop-up's centre at a world point, then moves it as little as
// needed to keep it whole inside its parent.
void PlaceInside(vt::GameObject& popup, vt::Vec2 worldPoint);

// The pop-up both cards are built on: an element named `name` covering
// parent, with a canvas group, a veil over the whole screen ("img_mask", a
// button) and the card ("tran_root", a tooltip sheet) holding lbl_name,
// btn_close, lbl_desc and lbl_attr from the top. The attribute text gets
// attrHeight units; what the caller adds goes below, on tran_root.
vt::GameObject& BuildItemCard(vt::GameObject& parent, const char* name, vt::Vec2 box, float attrHeight);

// Builds the draw result's pop-up under parent, hidden.
vt::GameObject& BuildItemInfo(vt::GameObject& parent);
