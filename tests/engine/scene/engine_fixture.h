// A test fixture that gives every test a fresh world, clock and frame loop, and
// a component that writes its hooks into a shared log.
//
// Depends on: engine/scene, engine/time, GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"

namespace vt::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    World::Reset();
    Clock::Reset();
    Frame::ClearPhases();
    Frame::SetFixedStep(1.0 / 60.0);
    Frame::SetMaxStep(0.25);
  }
};

// Appends "<label>.<Hook>" to a log for every hook it receives.
class HookRecorder : public Component {
 public:
  HookRecorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { log_.push_back(label_ + "." + hook); }
  std::vector<std::string>& log_;
  std::string label_;
};

}  // namespace vt::testing
