// The frame loop: the fixed phase order and the hooks other modules plug in.
//
// Depends on: frame.h, clock.h, routines.h, engine/scene/world.h,
// engine/tween/tween.h, engine/core/log.h.
#include "engine/time/frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"

namespace vt {

namespace {

constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Render) + 1;

struct FrameState {
  std::array<std::function<void()>, kPhaseCount> hooks;
  double fixed_step = 1.0 / 60.0;
  double max_step = 0.25;
};

FrameState& F() {
  static FrameState state;
  return state;
}

// Runs a copy: a hook may replace or remove itself while it runs.
void RunHook(FramePhase phase) {
  std::function<void()> hook = F().hooks[static_cast<size_t>(phase)];
  if (hook) hook();
}

}  // namespace

void Frame::SetPhase(FramePhase phase, std::function<void()> fn) { F().hooks[static_cast<size_t>(phase)] = std::move(fn); }

void Frame::ClearPhases() {
  for (auto& hook : F().hooks) hook = nullptr;
}

void Frame::Run(double dt) {
  World& world = World::Instance();
  if (world.inFrame()) {
    log::warning("frame", "Frame::Run called from inside a frame; ignored");
    return;
  }
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  if (dt > F().max_step) dt = F().max_step;
  world.setInFrame(true);
  Clock::BeginFrame(dt);
  // Decided once per frame, when the frame begins: a pause that the platform
  // events of this frame report takes effect from the next frame, so that a
  // frame never has a deltaTime that its routines and tweens did not get.
  bool advancing = !Clock::paused();
  RunHook(FramePhase::PlatformEvents);
  RunHook(FramePhase::Contacts);
  RunHook(FramePhase::UIEvents);
  world.Update();
  if (advancing) {
    Routines::Tick();
    Tweens::Tick(Clock::deltaTime());
  }
  world.LateUpdate();
  RunHook(FramePhase::LateUpdate);
  world.FlushDestroyed();
  RunHook(FramePhase::Render);
  world.setInFrame(false);
}

void Frame::Step() { Run(F().fixed_step); }

void Frame::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void Frame::StepSeconds(double seconds) {
  if (!(seconds > 0)) return;
  // The tolerance keeps 1.0 s at 1/60 s exactly 60 frames, not 61.
  double frames = std::ceil(seconds / F().fixed_step - 1e-6);
  // Capped in double first: casting a count past what an int holds (or an
  // infinite one) is undefined. Callers bound real requests far below this.
  frames = std::min(frames, static_cast<double>(std::numeric_limits<int>::max()));
  StepFrames(static_cast<int>(frames));
}

void Frame::SetFixedStep(double seconds) {
  if (!(seconds > 0)) return;
  F().fixed_step = seconds;
  // A chosen step is never cut short by the stall guard.
  if (F().max_step < seconds) F().max_step = seconds;
}
double Frame::fixedStep() { return F().fixed_step; }

void Frame::SetMaxStep(double seconds) {
  if (seconds > 0) F().max_step = seconds;
}
double Frame::maxStep() { return F().max_step; }

}  // namespace vt
