// The game clock: frame time, game time, frame count and the pause flag.
//
// Only vt::Frame advances it. Game code reads time from here and never from the
// wall clock, so headless runs with a fixed step are exactly repeatable.
//
// Pausing (the app is in the background or the window minimised): deltaTime()
// answers 0 and time() stands still; vt::Frame still runs Update (with
// deltaTime 0) so input and UI stay alive, but routines, timers and tweens do
// not advance at all, not even by a frame. unscaledTime() keeps counting.
//
// Times are kept in double: a fixed step of 1/60 s summed in float drifts by
// a frame within minutes, and timers compare against these sums.
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace vt {

class Clock {
 public:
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

  static bool paused();
  static void setPaused(bool paused);

  // Begins a frame of dt seconds (vt::Frame calls it).
  static void BeginFrame(double dt);
  // Back to time 0, frame 0, not paused (tests).
  static void Reset();
};

}  // namespace vt
