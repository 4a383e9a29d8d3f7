// ShopRdItem: one drawn item on the draw result: its tile tinted by rarity,
// its icon, and a tap that asks for its explanation (the bus event
// ShopRdItemClick with the id and this view).
//
// Depends on: engine/ui (image, button, bind), game/core/event_manager.h,
// game/config (bag item table), lobby_look.h (rarity tint).
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"

namespace vt {
class Image;
class Button;
}  // namespace vt

class ShopRdItem : public vt::Component {
 public:
  vt::ui::Ref<vt::Image> img_bg;
  vt::ui::Ref<vt::Image> img_icon;
  vt::ui::Ref<vt::Button> btn;

  void Awake() override;
  void SetData(int32_t id);
  int32_t id() const { return id_; }

 private:
  int32_t id_ = 0;
};

// One result tile (img_bg, img_icon, btn) of the given size under parent.
vt::GameObject& BuildShopRdItem(vt::GameObject& parent, const char* name, vt::Vec2 box);
