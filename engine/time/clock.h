// The game clock: frame time, game time, frame count and the reasons to pause.
//
// Only vt::Frame advances it. Game code reads time from here and never from the
// wall clock, so headless runs with a fixed step are exactly repeatable.
//
// Pausing: the clock keeps a set of reasons to be paused and runs only while
// none is set. The platform sets kPauseLifecycle while the app is in the
// background or the window minimised; the game sets its own (a pause menu, the
// house ad). So coming back from the background never undoes the game's own
// pause, and closing the menu never unpauses a minimised game. Setting a
// reason twice is the same as once. While paused, deltaTime() answers 0 and
// time() stands still; vt::Frame still runs Update (with deltaTime 0) so input
// and UI stay alive, but routines, timers and tweens do not advance at all,
// not even by a frame. unscaledTime() keeps counting.
//
// Times are kept in double: a fixed step of 1/60 s summed in float drifts by
// a frame within minutes, and timers compare against these sums.
//
// Depends on: nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vt {

class Clock {
 public:
  // The reason the platform pauses for (background, minimised window).
  static constexpr std::string_view kPauseLifecycle = "lifecycle";

  // Seconds the current frame advances the game (0 while paused).
  static float deltaTime();
  // Seconds of the current frame regardless of the pause.
  static float unscaledDeltaTime();
  // Game seconds since the clock was reset, including the current frame.
  static double time();
  // Seconds since reset including paused frames.
  static double unscaledTime();
  // Frames begun since reset; the first frame is 1.
  static uint64_t frameCount();

  // True while any reason to pause is set.
  static bool paused();
  static bool pausedFor(std::string_view reason);
  static void Pause(std::string_view reason);
  static void Resume(std::string_view reason);

  // Begins a frame of dt seconds (vt::Frame calls it).
  static void BeginFrame(double dt);
  // Back to time 0, frame 0, no reason to pause (tests).
  static void Reset();
};

}  // namespace vt
