// MouseStateMachine: the mouse's two states on the engine's state machine.
// Idle rests 2 s facing the next walk; Walk moves the mouse by its next walk
// at 1 unit per second and comes back to Idle when the move completes.
//
// Depends on: engine/fsm, engine/tween.
#pragma once

#include "engine/core/math.h"
#include "engine/fsm/state_machine.h"
#include "engine/tween/tween.h"

class Mouse;

class MouseStateMachine {
 public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kWalk = "Walk";

  // Builds and starts the machine: Idle's entry runs at once.
  explicit MouseStateMachine(Mouse& mouse);
  ~MouseStateMachine();
  MouseStateMachine(const MouseStateMachine&) = delete;
  MouseStateMachine& operator=(const MouseStateMachine&) = delete;

  void Step() { fsm_.Step(); }
  const vt::StateMachine& fsm() const { return fsm_; }

  Mouse* m_mouse = nullptr;
  vt::Vec2 move_vector;
  float idle_timer = 0;

 private:
  void IdleEnter();
  void IdleLogic();
  void WalkEnter();

  vt::StateMachine fsm_;
  vt::Tween walk_;
};
