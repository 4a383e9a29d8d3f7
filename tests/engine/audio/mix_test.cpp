// The master bus on the game's real sounds, mixed offline: the loudest
// combination the game can play stays under full scale, and a sound alone
// passes through untouched by the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sound_device.h"
#include "engine/platform/sound_mix.h"

namespace vt {
namespace {

constexpr sound::MixFormat kFormat{44100, 2};
constexpr size_t kDeviceBlock = 1024;  // frames per device buffer

struct Clip {
  std::string key;
  std::vector<float> samples;
  float peak = 0;
};

Clip Decoded(const std::string& key) {
  Result<sound::Pcm> pcm = sound::Decode(std::string(VT_DATA_DIR) + "/sound/" + key + ".ogg", kFormat);
  EXPECT_TRUE(pcm.ok()) << (pcm ? "" : pcm.error());
  Clip clip{key, pcm ? std::move(pcm->samples) : std::vector<float>{}, 0};
  for (float s : clip.samples) clip.peak = std::max(clip.peak, std::fabs(s));
  return clip;
}

// The clips with the highest peaks first.
std::vector<Clip> LoudestFirst(const std::vector<std::string>& keys) {
  std::vector<Clip> clips;
  for (const std::string& key : keys) clips.push_back(Decoded(key));
  std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.peak > b.peak; });
  return clips;
}

// The sample index of the clip's loudest sample of the given sign.
size_t PeakIndex(const std::vector<float>& s, float sign) {
  size_t best = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] * sign > s[best] * sign) best = i;
  return best;
}

// Adds clip into mix so that its loudest sample of the given sign lands on
// sample `at` of the mix (same channel); loops repeat to cover the whole mix.
void AddAligned(std::vector<float>& mix, const Clip& clip, size_t at, float sign, bool loops) {
  size_t peak = PeakIndex(clip.samples, sign);
  const long long n = static_cast<long long>(clip.samples.size());
  // Whole frames only, so channels stay channels.
  long long shift = static_cast<long long>(at) - static_cast<long long>(peak);
  shift -= shift % kFormat.channels;
  for (size_t i = 0; i < mix.size(); ++i) {
    long long j = static_cast<long long>(i) - shift;
    if (loops) j = ((j % n) + n) % n;
    if (j >= 0 && j < n) mix[i] += clip.samples[static_cast<size_t>(j)];
  }
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

void RunBus(std::vector<float>& mix, sound::MasterBus& bus) {
  for (size_t f = 0; f < mix.size() / kFormat.channels; f += kDeviceBlock) {
    size_t frames = std::min(kDeviceBlock, mix.size() / kFormat.channels - f);
    bus.Process(mix.data() + f * kFormat.channels, frames);
  }
}

const std::vector<std::string> kEffects = {"popup", "coin", "eat", "hand_go", "attacked", "heal", "lose", "win"};
const std::vector<std::string> kLoops = {"sfx_birds", "sfx_breeze", "sfx_rain", "sfx_wind",
                                         "sfx_fog",   "sfx_snow",   "sfx_thunderstorm"};

// Music, the loudest weather loop and the two loudest effects, all at full
// volume, with every peak of one sign landing on the same instant: louder than
// any real moment of play can be.
TEST(MasterBusTest, TheLoudestCombinationStaysUnderFullScale) {
  Clip music = Decoded("bgm");
  std::vector<Clip> loops = LoudestFirst(kLoops);
  std::vector<Clip> effects = LoudestFirst(kEffects);
  ASSERT_FALSE(music.samples.empty());
  for (float sign : {1.0f, -1.0f}) {
    SCOPED_TRACE(sign > 0 ? "positive peaks together" : "negative peaks together");
    // Four seconds of mix around the music's own peak.
    size_t music_peak = PeakIndex(music.samples, sign);
    size_t start = music_peak > 2 * 44100 * 2 ? music_peak - 2 * 44100 * 2 : 0;
    start -= start % kFormat.channels;
    std::vector<float> mix(music.samples.begin() + static_cast<long>(start),
                           music.samples.begin() + static_cast<long>(std::min(music.samples.size(), start + 4 * 44100 * 2)));
    size_t at = music_peak - start;
    AddAligned(mix, loops[0], at, sign, true);
    AddAligned(mix, effects[0], at, sign, false);
    AddAligned(mix, effects[1], at, sign, false);
    // Without the bus this sum clips: the check below has something to hold back.
    ASSERT_GT(Peak(mix), 1.0f) << loops[0].key << " + " << effects[0].key << " + " << effects[1].key;

    sound::MasterBus bus(kFormat.channels, kFormat.rate);
    RunBus(mix, bus);
    EXPECT_LT(Peak(mix), 1.0f) << "the mix reaches 0 dBFS";
    EXPECT_LE(Peak(mix), sound::kLimiterCeiling + 1e-6f);
  }
}

TEST(MasterBusTest, ASoundAloneOnlyLosesTheMasterGain) {
  std::vector<std::string> keys = kEffects;
  keys.insert(keys.end(), kLoops.begin(), kLoops.end());
  keys.push_back("bgm");
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    Clip clip = Decoded(key);
    std::vector<float> mixed = clip.samples;
    sound::MasterBus bus(kFormat.channels, kFormat.rate);
    RunBus(mixed, bus);
    EXPECT_FLOAT_EQ(bus.limiterGain(), 1.0f);
    for (size_t i = 0; i < mixed.size(); i += 997) ASSERT_FLOAT_EQ(mixed[i], clip.samples[i] * sound::kMasterGain) << i;
  }
}

// The device hands the bus buffers of its own size: the limiter's state must
// carry over, so cutting the same sound into other blocks changes nothing;
// after an overload it lets go again, and a broken sample is not passed on.
TEST(MasterBusTest, TheLimiterCarriesOverBuffersAndLetsGo) {
  std::vector<float> input(44100 * 2);
  for (size_t f = 0; f < input.size() / 2; ++f) {
    float level = f < 2000 ? 3.0f : 0.5f;  // a loud burst, then a sound the bus passes untouched
    input[2 * f] = input[2 * f + 1] = level * std::sin(static_cast<float>(f) * 0.05f);
  }
  input[100] = std::nanf("");

  std::vector<float> whole = input;
  sound::MasterBus one(2, 44100);
  one.Process(whole.data(), whole.size() / 2);

  std::vector<float> pieces = input;
  sound::MasterBus many(2, 44100);
  for (size_t f = 0, step = 1; f < pieces.size() / 2; f += step, step = step % 700 + 37)
    many.Process(pieces.data() + 2 * f, std::min(step, pieces.size() / 2 - f));

  EXPECT_EQ(whole, pieces);
  EXPECT_LE(Peak(whole), sound::kLimiterCeiling + 1e-6f);
  EXPECT_TRUE(std::isfinite(whole[100]));
  EXPECT_NEAR(one.limiterGain(), 1.0f, 1e-3f) << "the limiter let go within the second of quiet";
}

}  // namespace
}  // namespace vt
