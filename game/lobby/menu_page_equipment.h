// MenuPageEquipment: the lobby's equipment page: the worn slots and the
// storage list. BuildMenuPageEquipment makes this page under the lobby's strip,
// 900 units wide and as tall as the strip, named "menuPageEquipment", with this
// component on its root object.
//
// Depends on: engine/scene/game_object.h.
#pragma once

#include "engine/scene/game_object.h"

class MenuPageEquipment : public vt::Component {
 public:
  // Fills the page from the profile record and registers its bus handlers.
  void SetData();
  // Removes the handlers SetData registered (the lobby's Hide calls it).
  void Clear();
};

vt::GameObject& BuildMenuPageEquipment(vt::GameObject& strip);
