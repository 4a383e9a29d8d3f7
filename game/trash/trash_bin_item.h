// TrashBinItem: one item object lying in the bin. The item templates named by
// the trash item table carry it, with a 2D collider tagged "trashItem".
//
// Depends on: engine/scene, engine/render (the item's picture).
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

class TrashBinItem : public vt::Component {
 public:
  // Where a held item sits in the hand, in the hand's units.
  static constexpr vt::Vec2 kGripPosition{0.01f, -0.764f};

  // The bag item id this object stands for (set by its template).
  int32_t id = 0;
  // The item's picture (set by its template; found on the object otherwise).
  vt::ComponentRef<vt::SpriteRenderer> sr;

  // Takes the next draw order of the visit.
  void SetData();
  // The hand has taken hold of it: it follows the hand and reports the grab.
  // This form finds the hand of the current trash-bin view.
  void Picked(bool big_hand);
  void Picked(vt::GameObject& hand, bool big_hand);
  // The big hand gathers it: its collider goes off.
  void BigHandCache();
  // The hand brought it back: reports the collection and destroys the object.
  void Collect();

 private:
  vt::SpriteRenderer* renderer();
};
