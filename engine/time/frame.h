// One frame of the game, in the fixed order every behaviour assumes:
//   1. platform events (hook PlatformEvents)   2. contacts (hook Contacts)
//   3. UI event dispatch (hook UIEvents)       4. Update of every component
//   5. routines and timers                     6. tweens
//   7. LateUpdate of every component, then the hook LateUpdate (cameras)
//   8. end-of-frame destruction                9. render (hook Render)
// Other modules plug their phase in with SetPhase (one hook per phase, the last
// set wins; an empty function removes it).
//
// Real play passes the measured frame time to Run; headless runs call Step,
// which uses the fixed step (1/60 s unless set). The frame time is clamped to
// maxStep (0.25 s by default) so that a stall (a breakpoint, a slow load) does
// not fire a burst of catch-up timers all in one frame.
//
// Depends on: clock.h, routines.h, engine/scene/world.h, engine/tween/tween.h.
#pragma once

#include <functional>

namespace vt {

enum class FramePhase { PlatformEvents, Contacts, UIEvents, LateUpdate, Render };

class Frame {
 public:
  static void SetPhase(FramePhase phase, std::function<void()> fn);
  // Removes every hook (tests).
  static void ClearPhases();

  // Runs one frame of dt seconds (clamped to [0, maxStep]).
  static void Run(double dt);
  // Runs one frame of the fixed step.
  static void Step();
  // Runs n frames of the fixed step.
  static void StepFrames(int n);
  // Runs fixed-step frames until at least seconds of game time have passed
  // (while paused: as many frames as those seconds would take).
  static void StepSeconds(double seconds);

  static void SetFixedStep(double seconds);  // ignored unless > 0
  static double fixedStep();
  static void SetMaxStep(double seconds);    // ignored unless > 0
  static double maxStep();
};

}  // namespace vt
