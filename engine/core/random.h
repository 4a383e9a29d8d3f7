// The one shared uniform random generator of the game.
//
// xoshiro256** seeded through splitmix64, with the integer and float ranges
// computed here rather than by std::uniform_*_distribution, whose results differ
// between standard libraries: a seed gives the same sequence on every build.
// Without a Seed call the generator starts from a fixed seed, so tests are
// repeatable; the platform layer seeds it at start-up (from --seed, or from its
// own clock) since game code never reads the wall clock.
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace vt {

class Random {
 public:
  static void Seed(uint64_t seed);
  // The seed last given (or the fixed default).
  static uint64_t seed();

  // Uniform in [a, b); answers a when b <= a.
  static int Range(int a, int b);
  // Uniform in [a, b], both ends included (also when b < a: between the two).
  static float Range(float a, float b);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // The next raw 64 bits.
  static uint64_t NextU64();
  // Uniform in [0, bound); 0 when bound is 0. Unbiased.
  static uint64_t Below(uint64_t bound);
};

}  // namespace vt
