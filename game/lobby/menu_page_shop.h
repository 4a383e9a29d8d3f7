// MenuPageShop: the lobby's shop page: the daily reward, capacity, and the
// common and advanced equipment draws. The lobby panel builds its strip of four
// pages (shop, equipment, start, settings) in that order; BuildMenuPageShop
// makes this page 900 units wide and as tall as the strip, named
// "menuPageShop", with this component on its root object.
//
// Depends on: engine/scene/game_object.h.
#pragma once

#include "engine/scene/game_object.h"

class MenuPageShop : public vt::Component {
 public:
  // Redraws prices, the capacity offer and the daily reward from the records.
  // Called by the lobby's set-up every time the lobby is shown.
  void Refresh();
};

vt::GameObject& BuildMenuPageShop(vt::GameObject& strip);
