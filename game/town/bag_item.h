// BagItem: one entry of the bag's list: its tile tinted by the item's rarity,
// its icon, its count ("x3"), and a tap that selects it (the bus event
// BagItemSelected with the item id as its one payload element).
//
// The entry is made from the "BagItem" template, so the bag's list can be
// filled like any other list of the game.
//
// Depends on: engine/ui (image, label, button, bind), game/core/event_manager.h,
// game/config (bag item table), game/flow/game_data_ref.h (rarity tints).
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Label;
class Button;
}  // namespace vt

class BagItem : public vt::Component {
 public:
  static constexpr const char* kTemplate = "BagItem";
  // The entry's size in the bag's grid.
  static constexpr vt::Vec2 kSize{144, 144};

  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Label> lbl_cnt;
  vt::ui::Ref<vt::Button> btn_self;
  // The rim that marks the entry shown in the bag's detail area.
  vt::ObjectRef img_selected;

  void Awake() override;
  // Fills the entry for the bag item id with its count in the run record.
  void SetData(int32_t id);
  void SetSelected(bool selected);
  int32_t id() const { return id_; }

 private:
  int32_t id_ = 0;
};

// The tint of an item's tile by its rarity (the shared values object's
// colours; white before that object exists).
vt::Color BagRarityColor(int32_t rarity);

// Registers the "BagItem" template.
void RegisterBagItemTemplate();
