// The last stage of the mix: a master gain that leaves headroom, and a peak
// limiter that keeps the rare moment when everything peaks together under full
// scale. Music, a weather loop and two effects at full volume add up to more
// than a single sound can reach; without this stage their sum clipped.
//
// Pure arithmetic on interleaved 32-bit float frames, so tests can run the
// mix offline on decoded samples. The sound device runs it on the mixer's
// output (the mixer sums in float without clamping, so nothing is lost before
// this stage sees it).
//
// Depends on: the standard library only.
#pragma once

#include <cstddef>

namespace vt::sound {

// About -3 dB: one sound alone plays a little quieter than it was cooked, and
// typical mixes never reach the limiter.
inline constexpr float kMasterGain = 0.7f;
// The limiter's ceiling, about -1 dBFS, a little under full scale so the
// conversion to the device's format never clips either.
inline constexpr float kLimiterCeiling = 0.89f;
// How fast the limiter lets go after a peak.
inline constexpr double kLimiterReleaseSeconds = 0.15;

class MasterBus {
 public:
  MasterBus(int channels, int rate);

  // Applies the master gain and the limiter in place. Frames are interleaved,
  // `channels` samples each; the limiter acts on all channels together so the
  // stereo image does not move. The limiter's state carries over from one call
  // to the next, as the device calls this once per buffer.
  void Process(float* samples, size_t frames);

  // The limiter's current gain: 1 when it is not acting.
  float limiterGain() const { return gain_; }
  int channels() const { return channels_; }

 private:
  int channels_;
  float release_;  // share of the distance back to 1 the gain recovers each frame
  float gain_ = 1;
};

}  // namespace vt::sound
