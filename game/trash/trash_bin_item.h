// TrashBinItem: one item object lying in the bin. The item templates named by
// the trash item table carry it, with a 2D collider tagged "trashItem".
//
// Depends on: engine/scene.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"

class TrashBinItem : public vt::Component {
 public:
  // The bag item id this object stands for (set by its template).
  int32_t id = 0;

  // Takes the next draw order of the visit.
  void SetData();
  // The hand has taken hold of it: it follows the hand and reports the grab.
  void Picked(bool big_hand);
  // The big hand gathers it: its collider goes off.
  void BigHandCache();
  // The hand brought it back: reports the collection and destroys the object.
  void Collect();
};
