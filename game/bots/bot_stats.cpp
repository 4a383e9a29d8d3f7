// Small statistics for the balance report. See bot_stats.h.
#include "game/bots/bot_stats.h"

#include <algorithm>
#include <cmath>

namespace bots {

// Computes the Wilson interval as a centre pulled from the measured rate towards one half, more
// strongly the fewer the trials, plus and minus a half width.
Interval Wilson(int64_t successes, int64_t trials, double z) {
  if (trials <= 0) return {0, 1};
  // Keeps p within 0..1, so the square root below never sees a negative number.
  successes = std::clamp<int64_t>(successes, 0, trials);
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(successes) / n;
  const double z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // For 0 of 10, centre and half are both about 0.139, giving 0 to about 0.278.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace bots
