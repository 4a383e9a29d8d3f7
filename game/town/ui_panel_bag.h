// UIPanelBag: everything the player carries in the current run. A grid of
// entries (BagItem), a detail area for the selected item, and the eat button
// for food.
//
// Opening (Show, no arguments): nothing is selected (selected_id -1, the
// title shows instead of the detail area); the list is filled; while shown
// the panel follows BagItemSelected (select the id of its payload),
// ItemUsed and GoodsGot (fill the list again). The close button, a tap on the
// dimmed background (btn_mask) and the back key close it.
//
// The list: the run record's bag ids with a count above 0, by item type
// (food, characters, recyclables, library items) and within one type rarest
// first; ties keep the id order, so the grid does not reshuffle after a meal.
//
// The detail area tells what an item does, by its type (Description):
//   food            desc, "uipanel.bag.after.eat", the food effect line; the
//                   only kind with the eat button
//   library item    desc and its effect list (sub-type Default), or desc and
//                   the special line (GameDataManager::GetSpecialAttrString)
//   character item  the character's attribute line for Char_Doctor, Char_Ant
//                   and Char_Bigman (characters 2, 3, 4) in gain green, else
//                   as a special library item
//   anything else   desc
// Texts carry the game's colours (GetEffectStr: a loss in UNI_RED, anything
// else in UNI_BLACK; special and character lines in UNI_DARK_GREEN). On the
// bag's light paper those red and green read too faintly, so the label shows
// them one step darker (LobbyLook::OnPaper); the texts themselves keep the
// game's colours.
//
// Eating: when the rules predict the meal leaves health at 0 or below
// (GameDataManager::IsConsumeDanger), UIPanelWarning asks first (health, Eat,
// the meal as its continuation); otherwise the meal runs at once. The meal
// eats one (SaveDataManager::ConsumeItem, which posts ItemUsed), writes the
// run record, clears the selection when that was the last piece, and plays
// the eat sound. A meal whose item is gone by the time it runs (eaten while
// the warning was up) does nothing.
//
// Depends on: game/ui/ui_panel_base.h, bag_item.h, game/survival (records,
// rules), game/config (tables), game/core (texts, sound, bus, Const),
// game/services/ui_panel_warning.h (through the panel manager).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/bind.h"
#include "game/ui/ui_panel_base.h"

namespace vt {
class Image;
class Label;
class Button;
}  // namespace vt

class UIPanelBag : public UIPanelBase {
 public:
  static constexpr const char* kTemplate = "UIPanelBag";

  vt::ui::Ref<vt::Button> btn_close;
  vt::ui::Ref<vt::Button> btn_mask;
  vt::ObjectRef content_root;
  std::string pfb_item = "BagItem";
  vt::ObjectRef tran_root;
  vt::ObjectRef item_selected_root;
  vt::ObjectRef title;
  vt::ui::Ref<vt::Image> img_selected_icon;
  vt::ui::Ref<vt::Image> img_selected_bg;
  vt::ui::Ref<vt::Button> btn_eat;
  vt::ui::Ref<vt::Label> lbl_selected_name;
  vt::ui::Ref<vt::Label> lbl_selected_desc;

  int32_t selected_id = -1;

  void Awake() override;

  // ---- texts and order, shared with the tests

  // The ids to list: count above 0, by type ascending, then rarity descending.
  static std::vector<int32_t> SortedIds(const std::map<int32_t, int32_t>& bag);
  // "<color=#RRGGBB>" name " " sign value "</color>": red for a loss, black otherwise.
  static std::string GetEffectStr(int32_t effect_id, int32_t value);
  // Satiety after the nutrient factor, then health after the infection rule
  // when that is not 0.
  static std::string FoodEffectLine(int32_t id);
  // Each effect of the item, in the table's order, each followed by two spaces.
  static std::string EffectList(int32_t id);
  // The attribute line of a character (its attr_desc filled with attr_param), in gain green.
  static std::string CharacterDesc(int32_t char_id);
  // The whole description of the detail area, in the game's colours.
  static std::string Description(int32_t id);

 protected:
  void OnShow(const vt::Args& args) override;
  void OnLanguageChanged() override;

 private:
  void RefreshList();
  void RefreshSelected();
  // The rim on the entry of selected_id, and on no other.
  void MarkSelected();
  void OnSelected(const vt::Args& args);
  void Eat();
  void EatNow(int32_t id);
};

// Registers the "UIPanelBag" template (and the "BagItem" entry it lists).
void RegisterUIPanelBagTemplate();
