// The state machine's stepping, on a machine shaped like the hand's:
// Idle -(tap)-> Go -trigger_Grab-> Grab -trigger_Back-> Back -trigger_Idle-> Idle,
// and trigger_End from any state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fsm/state_machine.h"

namespace vt {
namespace {

class HandLikeMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    auto note = [this](std::string s) { return [this, s] { log.push_back(s); }; };
    fsm.AddState("Idle", note("enter Idle"));
    fsm.AddState("Go", note("enter Go"), [this] {
      log.push_back("Go step");
      if (hit) {
        fsm.Trigger("trigger_Grab");
        log.push_back("Go step goes on");  // the rest of the action still runs
        fsm.Trigger("trigger_Grab");       // Grab does not know it: ignored
      }
    });
    fsm.AddState("Grab", note("enter Grab"), [this] {
      log.push_back("Grab step");
      fsm.Trigger("trigger_Back");
    });
    fsm.AddState("Back", note("enter Back"), note("Back step"));
    fsm.AddState("End", note("enter End"));
    fsm.AddTransition("Idle", "Go", [this] { return tapped; });
    fsm.AddTriggerTransition("trigger_Back", "Grab", "Back");
    fsm.AddTriggerTransition("trigger_Idle", "Back", "Idle");
    fsm.AddTriggerTransition("trigger_Grab", "Go", "Grab");
    fsm.AddTriggerTransitionFromAny("trigger_End", "End");
    fsm.SetStartState("Idle");
  }

  StateMachine fsm;
  std::vector<std::string> log;
  bool tapped = false;
  bool hit = false;
};

TEST_F(HandLikeMachine, StartEntersStartStateAtOnce) {
  EXPECT_FALSE(fsm.started());
  EXPECT_EQ(fsm.activeStateName(), "");
  fsm.Trigger("trigger_End");  // before Start: nothing
  fsm.Step();
  EXPECT_TRUE(log.empty());
  fsm.Start();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
  EXPECT_EQ(fsm.activeStateName(), "Idle");
}

TEST_F(HandLikeMachine, TransitionThenPerFrameActionInTheSameStep) {
  fsm.Start();
  fsm.Step();
  EXPECT_EQ(fsm.activeStateName(), "Idle");
  tapped = true;
  log.clear();
  fsm.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Go", "Go step"})) << "the hand moves in the frame of the tap";
  fsm.Step();
  EXPECT_EQ(log.back(), "Go step") << "no transition out of Go by condition";
}

TEST_F(HandLikeMachine, TriggerFromInsideAnActionAppliesAtOnce) {
  fsm.Start();
  tapped = true;
  fsm.Step();
  hit = true;
  log.clear();
  fsm.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Go step", "enter Grab", "Go step goes on"}));
  EXPECT_EQ(fsm.activeStateName(), "Grab");

  // Grab's step fires trigger_Back; Back's step waits for the next frame.
  log.clear();
  fsm.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Grab step", "enter Back"}));
  fsm.Trigger("trigger_Grab");  // unknown in Back
  fsm.Trigger("nonsense");
  EXPECT_EQ(fsm.activeStateName(), "Back");
  fsm.Trigger("trigger_Idle");
  EXPECT_EQ(fsm.activeStateName(), "Idle");
}

TEST_F(HandLikeMachine, AnyStateTriggerDoesNothingWhenAlreadyThere) {
  fsm.Start();
  log.clear();
  fsm.Trigger("trigger_End");
  fsm.Trigger("trigger_End");
  EXPECT_EQ(log, (std::vector<std::string>{"enter End"}));
  tapped = true;
  fsm.Step();
  fsm.Trigger("trigger_Idle");
  EXPECT_EQ(fsm.activeStateName(), "End") << "End has no way out";
}

TEST(StateMachineTest, OneConditionalTransitionPerStepInTheOrderAdded) {
  StateMachine fsm;
  std::vector<std::string> log;
  fsm.AddState("A", {}, [&] { log.push_back("A"); });
  fsm.AddState("B", [&] { log.push_back("enter B"); }, [&] { log.push_back("B"); });
  fsm.AddState("C", [&] { log.push_back("enter C"); }, [&] { log.push_back("C"); });
  fsm.AddTransition("A", "B", [] { return true; });
  fsm.AddTransition("A", "C", [] { return true; });  // never reached: B is listed first
  fsm.AddTransition("B", "C", [] { return true; });
  fsm.Start();  // no start state set: the first state added
  fsm.Step();
  fsm.Step();
  fsm.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter B", "B", "enter C", "C", "C"}));
}

TEST(StateMachineTest, ExitActionsAndRunawayTriggerLoopsAreContained) {
  StateMachine fsm;
  std::vector<std::string> log;
  fsm.AddState("Ping", [&] { fsm.Trigger("swap"); }, {}, [&] { log.push_back("exit Ping"); });
  fsm.AddState("Pong", [&] { fsm.Trigger("swap"); }, {}, [&] { log.push_back("exit Pong"); });
  fsm.AddTriggerTransition("swap", "Ping", "Pong");
  fsm.AddTriggerTransition("swap", "Pong", "Ping");
  fsm.Start();  // each entry fires the next swap: must stop, not overflow the stack
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "exit Ping");
  EXPECT_LT(log.size(), 200u);
}

}  // namespace
}  // namespace vt
