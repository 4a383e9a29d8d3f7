// Small helpers shared by the game's rules: the weighted pick and the
// percentage roll. Both draw from the one shared generator (vt::Random), so a
// seeded run repeats itself.
#pragma once

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <limits>

#include "engine/core/random.h"

namespace PublicFunc {

// Picks one element with probability proportional to its 32-bit weight.
// Elements of weight 0 are never chosen; an empty sequence, or one whose
// weights are all 0, gives the element type's empty value (0 or none).
template <class Range, class WeightFn>
auto GetByWeight(const Range& items, WeightFn weightOf) -> std::decay_t<decltype(*std::begin(items))> {
  using Element = std::decay_t<decltype(*std::begin(items))>;
  // Summed wide so that a large table cannot overflow; the draw is the same as a
  // 32-bit one whenever the total fits.
  int64_t total = 0;
  for (const auto& item : items) total += static_cast<int32_t>(weightOf(item));
  int64_t bound = std::min<int64_t>(total, std::numeric_limits<int32_t>::max());
  int64_t r = bound > 0 ? vt::Random::Range(0, static_cast<int32_t>(bound)) : 0;
  int64_t running = 0;
  for (const auto& item : items) {
    running += static_cast<int32_t>(weightOf(item));
    if (running > r) return item;
  }
  return Element{};
}

// True with probability p percent: never for p <= 0, always for p >= 100.
inline bool Percent100(int32_t p) { return vt::Random::Range(0, 100) < p; }

}  // namespace PublicFunc
