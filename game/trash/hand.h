// Hand: the player's tool inside a trash bin (the scene object: its two
// animated layers, contact detection, the injury flash). Its behaviour is a
// HandStateMachine made anew for every visit.
//
// Depends on: engine/scene.
#pragma once

#include "engine/scene/game_object.h"

class Hand : public vt::Component {
 public:
  // A visit starts: a fresh state machine, at rest and swinging.
  void SetData();
  // The visit ends (time-up, death or win): no more input; what the hand
  // holds is destroyed without being collected.
  void Clear();
};

// Builds the hand's object under the trash-bin scene's object: the Hand, its
// two animated layers and its collider, hanging at its rest position. The
// scene's template calls it; the hand's own work owns what it looks like.
vt::GameObject& BuildHandObject(vt::GameObject& parent);
