// The mouse's behaviour. See mouse_state_machine.h.
#include "game/trash/mouse_state_machine.h"

#include "engine/time/clock.h"
#include "game/trash/mouse.h"

namespace {
constexpr const char* kTriggerWalk = "trigger_walk";
constexpr const char* kMouseTriggerIdle = "trigger_idle";
}  // namespace

MouseStateMachine::MouseStateMachine(Mouse& mouse) : m_mouse(&mouse) {
  fsm_.setName("mouse");
  fsm_.AddState(kIdle, [this] { IdleEnter(); }, [this] { IdleLogic(); });
  fsm_.AddState(kWalk, [this] { WalkEnter(); });
  fsm_.AddTriggerTransition(kTriggerWalk, kIdle, kWalk);
  fsm_.AddTriggerTransition(kMouseTriggerIdle, kWalk, kIdle);
  fsm_.SetStartState(kIdle);
  // Start comes last because it runs IdleEnter immediately, which needs the states registered and
  // m_mouse set.
  fsm_.Start();
}

// A machine replaced or destroyed with its mouse must not hear its last walk end.
MouseStateMachine::~MouseStateMachine() { walk_.Kill(); }

void MouseStateMachine::IdleEnter() {
  idle_timer = 0;
  // The walk alternates between the offset and its negative: a patrol of (5, 0) moves by +5, then
  // by -5.
  move_vector = m_mouse->is_at_start_pos ? m_mouse->target_vec_relative : -m_mouse->target_vec_relative;
  m_mouse->SetRight(move_vector.x > 0);
  m_mouse->PlayIdleAnimation();
}

void MouseStateMachine::IdleLogic() {
  idle_timer += vt::Clock::deltaTime();
  // IdleEnter zeroes the timer, so each rest is counted afresh.
  if (idle_timer > Mouse::idle_duration) fsm_.Trigger(kTriggerWalk);
}

void MouseStateMachine::WalkEnter() {
  // Flipped on departure, so during a walk the flag already describes the end being approached,
  // and the next IdleEnter picks the way back from it.
  m_mouse->is_at_start_pos = !m_mouse->is_at_start_pos;
  m_mouse->PlayWalkAnimation();
  // Dividing by the speed keeps the pace equal for every patrol length: 5 units at speed 1 take 5
  // seconds.
  const float duration = move_vector.length() / Mouse::move_speed;
  walk_ = vt::DOLocalMoveBy(m_mouse->transform(), move_vector, duration)
              .SetEase(vt::Ease::Linear)
              .OnComplete([this] { fsm_.Trigger(kMouseTriggerIdle); });
}
