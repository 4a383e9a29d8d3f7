// The state machine's stepping; see state_machine.h for the rules.
//
// Depends on: state_machine.h, engine/core/log.h.
#include "engine/fsm/state_machine.h"

#include "engine/core/log.h"

namespace vt {

namespace {
// Entry actions may fire triggers, which enter states whose entry actions fire
// triggers... A machine that changes state this many times without returning
// is looping; stop it rather than overflow the stack.
constexpr int kMaxNestedChanges = 64;
const std::string kNoState;
}  // namespace

int StateMachine::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Transitions may name a state before it is added; it gets empty actions
// until AddState fills them in.
int StateMachine::EnsureState(const std::string& name) {
  int i = IndexOf(name);
  if (i >= 0) return i;
  states_.push_back(State{name, {}, {}, {}});
  return static_cast<int>(states_.size()) - 1;
}

StateMachine& StateMachine::AddState(std::string name, Action onEnter, Action onLogic, Action onExit) {
  int i = EnsureState(name);
  states_[i].on_enter = std::move(onEnter);
  states_[i].on_logic = std::move(onLogic);
  states_[i].on_exit = std::move(onExit);
  return *this;
}

StateMachine& StateMachine::AddTransition(std::string from, std::string to, Condition condition) {
  int f = EnsureState(from);
  transitions_.push_back(Transition{f, EnsureState(to), {}, std::move(condition)});
  return *this;
}

StateMachine& StateMachine::AddTransitionFromAny(std::string to, Condition condition) {
  transitions_.push_back(Transition{-1, EnsureState(to), {}, std::move(condition)});
  return *this;
}

StateMachine& StateMachine::AddTriggerTransition(std::string trigger, std::string from, std::string to,
                                                 Condition condition) {
  if (trigger.empty()) {
    log::warning("fsm", "a trigger transition needs a trigger name; '" + from + "' -> '" + to + "' not added");
    return *this;
  }
  int f = EnsureState(from);
  transitions_.push_back(Transition{f, EnsureState(to), std::move(trigger), std::move(condition)});
  return *this;
}

StateMachine& StateMachine::AddTriggerTransitionFromAny(std::string trigger, std::string to, Condition condition) {
  if (trigger.empty()) {
    log::warning("fsm", "a trigger transition needs a trigger name; any -> '" + to + "' not added");
    return *this;
  }
  transitions_.push_back(Transition{-1, EnsureState(to), std::move(trigger), std::move(condition)});
  return *this;
}

void StateMachine::SetStartState(std::string name) { start_ = std::move(name); }

const std::string& StateMachine::activeStateName() const {
  return active_ >= 0 ? states_[active_].name : kNoState;
}

void StateMachine::Enter(int index) {
  if (depth_ >= kMaxNestedChanges) {
    log::error("fsm", "state changes nest too deep entering '" + states_[index].name + "'; change dropped");
    return;
  }
  ++depth_;
  if (!name_.empty()) {
    std::string from = active_ >= 0 ? states_[active_].name : "(start)";
    log::debug("fsm", name_ + ": " + from + " -> " + states_[index].name);
  }
  // Copy the actions: an action may add states, which can move the vector.
  if (active_ >= 0) {
    Action exit = states_[active_].on_exit;
    if (exit) exit();
  }
  active_ = index;
  Action enter = states_[index].on_enter;
  if (enter) enter();
  --depth_;
}

void StateMachine::Start() {
  if (states_.empty()) {
    log::warning("fsm", "Start on a machine without states");
    return;
  }
  int i = start_.empty() ? 0 : IndexOf(start_);
  if (i < 0) {
    log::warning("fsm", "start state '" + start_ + "' is unknown; starting in '" + states_[0].name + "'");
    i = 0;
  }
  active_ = -1;  // a restart does not run the old state's exit action
  Enter(i);
}

void StateMachine::Step() {
  if (active_ < 0) return;
  int from = active_;
  // Own transitions first, then those from any state; one at most.
  for (int pass = 0; pass < 2; ++pass) {
    bool taken = false;
    for (size_t i = 0; i < transitions_.size() && !taken; ++i) {
      const Transition& t = transitions_[i];
      if (!t.trigger.empty()) continue;
      if (pass == 0 ? t.from != from : (t.from != -1 || t.to == from)) continue;
      if (!Holds(t)) continue;
      Enter(t.to);
      taken = true;
    }
    if (taken) break;
  }
  if (active_ < 0) return;
  Action logic = states_[active_].on_logic;
  if (logic) logic();
}

void StateMachine::Trigger(std::string_view trigger) {
  if (active_ < 0) {
    log::debug("fsm", "trigger '" + std::string(trigger) + "' before the machine started; ignored");
    return;
  }
  int from = active_;
  for (const Transition& t : transitions_) {
    if (t.trigger != trigger || t.from != from || !Holds(t)) continue;
    Enter(t.to);
    return;
  }
  for (const Transition& t : transitions_) {
    if (t.trigger != trigger || t.from != -1) continue;
    if (t.to == from) return;  // already there: nothing happens
    if (!Holds(t)) continue;
    Enter(t.to);
    return;
  }
}

void StateMachine::ChangeState(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) {
    log::warning("fsm", "ChangeState to unknown state '" + std::string(name) + "'");
    return;
  }
  Enter(i);
}

}  // namespace vt
