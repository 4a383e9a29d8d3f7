// The shared generator's state and the range arithmetic.
//
// Depends on: random.h.
#include "engine/core/random.h"

namespace vt {

namespace {

constexpr uint64_t kDefaultSeed = 0x5EED5EED5EEDull;

struct RandomState {
  uint64_t seed = kDefaultSeed;
  uint64_t s[4] = {0, 0, 0, 0};
  bool seeded = false;
};

RandomState& G() {
  static RandomState state;
  return state;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void SeedState(RandomState& g, uint64_t seed) {
  g.seed = seed;
  uint64_t x = seed;
  for (auto& word : g.s) word = SplitMix(x);
  g.seeded = true;
}

}  // namespace

void Random::Seed(uint64_t seed) { SeedState(G(), seed); }

uint64_t Random::seed() { return G().seed; }

uint64_t Random::NextU64() {
  RandomState& g = G();
  if (!g.seeded) SeedState(g, kDefaultSeed);
  uint64_t* s = g.s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

// Rejection sampling: draws that fall in the incomplete last block of the
// 64-bit range are thrown away so that every value is equally likely.
uint64_t Random::Below(uint64_t bound) {
  if (bound == 0) return 0;
  uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
  uint64_t r = NextU64();
  while (r >= limit) r = NextU64();
  return r % bound;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

// 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::Value() {
  uint64_t bits = NextU64() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float a, float b) {
  double u = static_cast<double>(NextU64() >> 40) / 16777215.0;
  double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u;
  float f = static_cast<float>(v);
  // Rounding to float could step just outside the ends; keep it inside.
  float lo = a < b ? a : b;
  float hi = a < b ? b : a;
  return f < lo ? lo : (f > hi ? hi : f);
}

}  // namespace vt
