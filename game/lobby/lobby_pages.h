// The two lobby pages that the shop and equipment code own, as the lobby panel
// sees them. The lobby panel builds its sliding strip of four pages (shop,
// equipment, start, settings) by calling the page builders below in that
// order; each builder makes a page 900 units wide and as tall as the strip,
// named by the lobby panel's field ("menuPageShop", "menuPageEquipment"), with
// its component on the page's root object.
//
// Depends on: engine/scene/game_object.h.
#pragma once

#include "engine/scene/game_object.h"

// The shop page: daily reward, capacity, and the common and advanced draws.
class MenuPageShop : public vt::Component {
 public:
  // Redraws prices, the capacity offer and the daily reward from the records.
  // Called by the lobby's set-up every time the lobby is shown.
  void Refresh();
};

// The equipment page: worn slots and the storage list.
class MenuPageEquipment : public vt::Component {
 public:
  // Fills the page from the profile record and registers its bus handlers.
  void SetData();
  // Removes the handlers SetData registered (the lobby's Hide calls it).
  void Clear();
};

// Each makes its page under `strip` and returns the page's root object.
vt::GameObject& BuildMenuPageShop(vt::GameObject& strip);
vt::GameObject& BuildMenuPageEquipment(vt::GameObject& strip);
