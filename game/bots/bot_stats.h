// Small statistics for the balance report: the Wilson score interval of a
// rate measured over a batch of runs. Depends on the standard library only.
#pragma once

#include <cstdint>

namespace bots {

struct Interval {
  double low = 0;
  double high = 0;
};

// The 95 % Wilson score interval of `successes` out of `trials` (z = 1.96).
// Unlike the plain p ± z·sqrt(p(1-p)/n) it stays inside 0..1 and does not
// collapse to a point at 0 or n successes, which a small batch of bot runs
// hits often. No trials: the whole range 0..1 (nothing is known).
Interval Wilson(int64_t successes, int64_t trials, double z = 1.96);

}  // namespace bots
