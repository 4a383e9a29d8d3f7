// RecyclingItem: one recyclable in the recycling station's list: its tile
// tinted by the item's rarity, its icon, the count held, and a tap that
// selects it (the bus event RecyclingItemSelected with the bag item id).
//
// Depends on: engine/ui (image, label, button, bind), game/core/event_manager.h,
// game/config (bag item table), services_look.h (rarity tint).
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Label;
class Button;
}  // namespace vt

class RecyclingItem : public vt::Component {
 public:
  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Label> lbl_cnt;
  vt::ui::Ref<vt::Button> btn_self;

  void Awake() override;
  // Fills the tile for bag item id with the count the run holds now.
  void SetData(int32_t id);
  int32_t id() const { return id_; }
  // Shows or hides the ring of the selected tile.
  void SetSelected(bool on);

 private:
  int32_t id_ = -1;
};

// One list tile (btn_self carrying img_bg, img_icon, lbl_cnt) under parent.
vt::GameObject& BuildRecyclingItem(vt::GameObject& parent);
