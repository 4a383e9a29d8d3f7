// Native services of the phone the game may ask for: only vibration, which the
// game switches on and off from the settings but never triggers.
//
// Depends on: nothing.
#pragma once

#include <cstdint>

class NativeFunc {
 public:
  // Set at start-up from the profile record's settings.
  static inline bool m_vibrate_enable = true;

  // Does nothing: no part of the game vibrates yet.
  static void Vibrate(int64_t milliseconds, int32_t strength) {
    (void)milliseconds;
    (void)strength;
  }
};
