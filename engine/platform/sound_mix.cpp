// The master bus. See sound_mix.h.
//
// The limiter looks at each frame's loudest channel after the master gain. A
// frame that would pass the ceiling pulls the gain down at once (so no frame
// ever passes it), and the gain then eases back towards 1 over the release
// time, which keeps the pumping of a short overload inaudible.
//
// Depends on: sound_mix.h.
#include "engine/platform/sound_mix.h"

#include <algorithm>
#include <cmath>

namespace vt::sound {

MasterBus::MasterBus(int channels, int rate) : channels_(std::max(1, channels)) {
  double frames = kLimiterReleaseSeconds * std::max(1, rate);
  release_ = static_cast<float>(1.0 - std::exp(-1.0 / frames));
}

void MasterBus::Process(float* samples, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * static_cast<size_t>(channels_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) {
      frame[c] *= kMasterGain;
      // A NaN from a broken decoder must not poison the gain for good.
      if (!std::isfinite(frame[c])) frame[c] = 0;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    gain_ += (1 - gain_) * release_;
    if (peak * gain_ > kLimiterCeiling) gain_ = kLimiterCeiling / peak;
    for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
  }
}

}  // namespace vt::sound
