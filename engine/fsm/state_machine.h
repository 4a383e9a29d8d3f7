// A flat state machine with named states, conditional transitions and triggers.
//
// The stepping, which behaviours such as the hand rely on:
// - Start() enters the start state: its entry action runs at once.
// - Step() (once per frame) first tests the conditional transitions of the
//   active state, in the order they were added (then those from any state); the
//   first that holds changes the state (exit action of the old state, entry
//   action of the new one). Then it runs the per-frame action of the state that
//   is active now, so a state entered by a transition already acts in that frame.
//   At most one conditional transition is taken per step.
// - Trigger(name) applies at once, even from inside an action: the state changes
//   before Trigger returns and the rest of the calling action still runs.
//   A trigger the active state does not know is ignored. The active state's own
//   triggers win over triggers from any state; a trigger from any state does
//   nothing when the machine is already in its target state.
// - Before Start, and for unknown names, nothing happens (a debug note is logged).
//
// Depends on: engine/core/log.h (in the .cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class StateMachine {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;

  // Adding a name twice replaces the state's actions.
  StateMachine& AddState(std::string name, Action onEnter = {}, Action onLogic = {}, Action onExit = {});
  // Tested every step while from is active; an empty condition always holds.
  StateMachine& AddTransition(std::string from, std::string to, Condition condition);
  // Tested every step in any state except to itself.
  StateMachine& AddTransitionFromAny(std::string to, Condition condition);
  // Taken when trigger is fired while from is active (and condition holds, if given).
  StateMachine& AddTriggerTransition(std::string trigger, std::string from, std::string to, Condition condition = {});
  // Taken when trigger is fired in any state other than to.
  StateMachine& AddTriggerTransitionFromAny(std::string trigger, std::string to, Condition condition = {});
  void SetStartState(std::string name);

  // Enters the start state (or the first state added when none was set).
  void Start();
  // The per-frame step.
  void Step();
  void Trigger(std::string_view trigger);
  // Changes to name at once, like a trigger from any state that always applies
  // (also when name is already active: then exit and entry run again).
  void ChangeState(std::string_view name);

  // With a name, every state change is logged (debug level) as
  // "<name>: <from> -> <to>", which is how a misbehaving hand is traced.
  void setName(std::string name) { name_ = std::move(name); }

  bool started() const { return active_ >= 0; }
  // The active state's name; empty before Start.
  const std::string& activeStateName() const;
  bool IsIn(std::string_view name) const { return started() && activeStateName() == name; }

 private:
  struct State {
    std::string name;
    Action on_enter;
    Action on_logic;
    Action on_exit;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::string trigger;  // empty: a conditional transition
    Condition condition;
  };

  int IndexOf(std::string_view name) const;
  int EnsureState(const std::string& name);
  void Enter(int index);
  bool Holds(const Transition& t) const { return !t.condition || t.condition(); }

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::string start_;
  std::string name_;
  int active_ = -1;
  int depth_ = 0;  // nested state changes, to stop a runaway loop of triggers
};

}  // namespace vt
