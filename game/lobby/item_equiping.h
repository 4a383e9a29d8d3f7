// ItemEquiping: one worn-equipment slot on the equipment page, by slot index.
// A slot above the capacity level shows the lock; an open slot past the worn
// items is empty (white, no icon) and ignores taps; a filled slot shows the
// worn item tinted by rarity and, tapped, asks for its explanation
// (EquipmentItemClick with the worn id and this view).
//
// Depends on: engine/ui, game/core/event_manager.h, game/survival (the profile
// record), lobby_look.h.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Button;
}  // namespace vt

class ItemEquiping : public vt::Component {
 public:
  static constexpr vt::Vec2 kSize{150, 150};

  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ObjectRef lock_root;
  vt::ui::Ref<vt::Button> btn;

  int32_t Idx() const { return idx_; }

  void Awake() override;
  void SetData(int32_t idx);

 private:
  int32_t idx_ = 0;
};

// One slot named name under parent.
vt::GameObject& BuildItemEquiping(vt::GameObject& parent, const char* name);
