// Audio players follow game time, play many effects at once, and stop with
// their object, with or without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "tests/engine/assets/data_fixture.h"

namespace vt {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Assets::Clear();
    sound::UseSilentDriver();
    folder_ = testing::MakeDataFolder("vt_audio_test");
    Assets::SetDataFolder(folder_);
    Assets::LoadSound("coin", [this](std::shared_ptr<AudioClip> c) { clip_ = c; });
    Frame::Step();
    ASSERT_NE(clip_, nullptr);
  }
  void TearDown() override {
    World::Reset();
    Assets::Clear();
    Assets::SetDataFolder("");
    std::filesystem::remove_all(folder_);
  }
  AudioPlayer& NewPlayer(const char* name) {
    AudioPlayer& p = GameObject::Create(name).AddComponent<AudioPlayer>();
    p.setClip(clip_);
    return p;
  }

  std::string folder_;
  std::shared_ptr<AudioClip> clip_;
};

TEST_F(AudioTest, APlayerPlaysForTheClipLengthInGameTime) {
  AudioPlayer& a = NewPlayer("a");
  AudioPlayer& b = NewPlayer("b");
  EXPECT_FALSE(a.isPlaying());
  a.Play();
  b.Play();  // effects overlap instead of cutting each other off
  EXPECT_DOUBLE_EQ(a.clipLength(), clip_->length);
  Frame::StepSeconds(0.3);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  Clock::Pause("test");  // a paused game keeps its sounds where they were
  Frame::StepSeconds(1);
  EXPECT_TRUE(a.isPlaying());
  Clock::Resume("test");
  Frame::StepSeconds(0.3);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());

  a.setLoop(true);
  a.Play();
  Frame::StepSeconds(2);
  EXPECT_TRUE(a.isPlaying());
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioTest, StartingMusicElsewhereEndsThePreviousTrack) {
  std::shared_ptr<AudioClip> bgm;
  Assets::LoadSound("bgm", [&](std::shared_ptr<AudioClip> c) { bgm = c; });
  Frame::Step();
  ASSERT_NE(bgm, nullptr);
  ASSERT_TRUE(bgm->stream);
  AudioPlayer& first = NewPlayer("first");
  AudioPlayer& second = NewPlayer("second");
  AudioPlayer& effect = NewPlayer("effect");
  first.setClip(bgm);
  second.setClip(bgm);
  first.setLoop(true);
  second.setLoop(true);
  effect.setLoop(true);
  first.Play();
  effect.Play();
  EXPECT_TRUE(first.isPlaying());
  second.Play();
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  EXPECT_TRUE(effect.isPlaying()) << "effects are not the music track";
  first.Stop();  // a stale stop must not silence the track that replaced it
  EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioTest, DeactivatingOrChangingTheClipStops) {
  AudioPlayer& a = NewPlayer("a");
  a.setLoop(true);
  a.Play();
  a.gameObject().SetActive(false);
  EXPECT_FALSE(a.isPlaying());
  a.gameObject().SetActive(true);
  a.Play();
  a.setClip(nullptr);
  EXPECT_FALSE(a.isPlaying());
  a.Play();  // no clip: nothing to play
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(a.clipLength(), 0);
}

// The cooked weather loop and one effect, loaded through the asset loader
// with the silent driver; the switch a test flips is put back whatever it
// asserted.
class AudioLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Assets::Clear();
    sound::UseSilentDriver();
    Assets::SetDataFolder(VT_DATA_DIR);
  }
  void TearDown() override {
    sound::SetSilenceKeepsNoSamples(false);
    World::Reset();
    Assets::Clear();
    Assets::SetDataFolder("");
  }
  void LoadRainAndCoin() {
    Assets::LoadSound("sfx_rain", [this](std::shared_ptr<AudioClip> c) { rain = c; });
    Assets::LoadSound("coin", [this](std::shared_ptr<AudioClip> c) { coin = c; });
    Frame::Step();
    ASSERT_NE(rain, nullptr);
    ASSERT_NE(coin, nullptr);
  }
  std::shared_ptr<AudioClip> rain, coin;
};

// Start-up loads every sound the game names; a weather loop is only read for
// its length then, and decodes (on a worker) when first played. Effects arrive
// decoded, as the game plays them the moment it asks.
TEST_F(AudioLoadTest, LoopsDecodeWhenFirstPlayedAndEffectsArriveDecoded) {
  ASSERT_NO_FATAL_FAILURE(LoadRainAndCoin());
  EXPECT_NE(coin->data, nullptr);
  EXPECT_EQ(rain->data, nullptr) << "the loop was decoded at load";
  EXPECT_NEAR(rain->length, 12, 0.01);

  AudioPlayer& first = GameObject::Create("first").AddComponent<AudioPlayer>();
  AudioPlayer& second = GameObject::Create("second").AddComponent<AudioPlayer>();
  first.setClip(rain);
  second.setClip(rain);
  first.setLoop(true);
  first.Play();
  EXPECT_TRUE(first.isPlaying());
  Frame::Step();
  ASSERT_NE(rain->data, nullptr);
  std::shared_ptr<sound::SoundData> decoded = rain->data;
  second.Play();  // the decoded samples are shared, not decoded again
  EXPECT_EQ(rain->data, decoded);
}

// A run that cannot be heard keeps no samples, yet its players play for the
// clip's length in game time as before.
TEST_F(AudioLoadTest, SilenceKeepsOnlyTheLengths) {
  sound::SetSilenceKeepsNoSamples(true);
  ASSERT_NO_FATAL_FAILURE(LoadRainAndCoin());
  EXPECT_NEAR(rain->length, 12, 0.01);
  EXPECT_GT(coin->length, 0.05);

  AudioPlayer& loop = GameObject::Create("loop").AddComponent<AudioPlayer>();
  AudioPlayer& once = GameObject::Create("once").AddComponent<AudioPlayer>();
  loop.setClip(rain);
  loop.setLoop(true);
  once.setClip(coin);
  loop.Play();
  once.Play();
  Frame::StepSeconds(coin->length / 2);
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_TRUE(once.isPlaying());
  Frame::StepSeconds(coin->length);
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(rain->data, nullptr);
  EXPECT_EQ(coin->data, nullptr);
  EXPECT_FALSE(rain->decodePending());
}

TEST(SoundDeviceTest, WithoutADeviceTheGameRunsOnSilentlyAndSaysSoOnce) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  sound::ResetDevice();
  int notes = 0;
  log::set_sink([&](log::Level, std::string_view channel, std::string_view) { notes += channel == "sound"; });
  EXPECT_TRUE(sound::EnsureOpen());
  EXPECT_TRUE(sound::EnsureOpen());
  EXPECT_FALSE(sound::audible());
  EXPECT_EQ(notes, 1);
  log::set_sink({});
  sound::UseSilentDriver();
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace vt
