// The sound manager over the headless audio (no device): effects and their
// mute switch, the music's mute, and the weather loop that follows the day.
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/sound_device.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/frame.h"
#include "game/config/config_manager.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::World::Reset();
    vt::Clock::Reset();
    vt::Frame::SetFixedStep(1.0 / 60.0);
    vt::Assets::Clear();
    vt::Assets::SetDataFolder(VT_DATA_DIR "/");
    vt::sound::UseSilentDriver();
    saved_log_level_ = vt::log::level();
    vt::log::set_level(vt::log::Level::Error);
    AssetManager::Instance().Init();
    EventManager::Instance().Init();
    ConfigManager::ResetAll();
    // Distinct keys and volumes per day, so a swapped day shows.
    AddWeek(0, "sfx_birds", 50);
    AddWeek(1, "sfx_rain", 80);
    AddWeek(2, "none", 0);
    SaveDataManager::Instance().data.emplace();
    RegisterSoundManagerTemplate();
    vt::GameObject* obj = vt::GameObject::Instantiate("SoundManager");
    ASSERT_NE(obj, nullptr);
    sound = obj->GetComponent<SoundManager>();
    ASSERT_EQ(sound, SoundManager::Instance());
    sound->SetData();
  }
  void TearDown() override {
    vt::World::Reset();
    vt::Assets::Clear();
    vt::Assets::SetDataFolder("");
    vt::Templates::Clear();
    AssetManager::Instance().Init();
    EventManager::Instance().Init();
    ConfigManager::ResetAll();
    SaveDataManager::Instance().data.reset();
    vt::log::set_level(saved_log_level_);
  }

  static void AddWeek(int32_t index, const char* sfx, int32_t volume) {
    WeekCfg cfg;
    cfg.index = index;
    cfg.weather_sfx = sfx;
    cfg.sfx_vol = volume;
    WeekCfgMgr::Instance().mDict[index] = cfg;
  }
  void PassDayTo(int32_t day) {
    SaveDataManager::Instance().data->day_idx = day;
    EventManager::Instance().PostEvent(GameEventType::DayPass);
    vt::Frame::StepFrames(3);
  }
  void Preload() {
    vt::RoutineHandle preload = vt::Routines::Start(sound->LoadSFXAsync());
    for (int i = 0; i < 60 && vt::Routines::IsRunning(preload); ++i) vt::Frame::Step();
  }
  size_t EffectPlayers() const { return sound->gameObject().children().size() - 2; }

  SoundManager* sound = nullptr;
  vt::log::Level saved_log_level_ = vt::log::Level::Info;
};

// All eight are asked for at once and arrive together: the start-up does not
// pay a frame (and a decode in turn) for each.
TEST_F(SoundManagerTest, TheEffectTableIsPreloadedTogether) {
  vt::RoutineHandle preload = vt::Routines::Start(sound->LoadSFXAsync());
  AssetManager& assets = AssetManager::Instance();
  int frames = 0;
  for (; frames < 60 && vt::Routines::IsRunning(preload); ++frames) vt::Frame::Step();
  EXPECT_FALSE(vt::Routines::IsRunning(preload));
  EXPECT_LE(frames, 3);
  for (const char* key : {"popup", "coin", "eat", "hand_go", "lose", "win", "attacked", "heal"}) {
    SCOPED_TRACE(key);
    EXPECT_NE(assets.GetObject<vt::AudioClip>(key), nullptr);
  }
  EXPECT_EQ(sound->sfx_assets.count(SfxType::Grab), 0u);
  EXPECT_FLOAT_EQ(sound->sfx_assets.at(SfxType::Eat).volume, 1.1f);
}

TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothPlayToTheirEndAndMutedOnesMakeNoPlayer) {
  Preload();
  sound->PlaySFX(SfxType::Coin);
  sound->PlaySFX(SfxType::Coin);
  sound->PlaySFX(SfxType::Grab);  // no entry: never played
  ASSERT_EQ(EffectPlayers(), 2u);
  auto players = sound->gameObject().GetComponentsInChildren<vt::AudioPlayer>();
  vt::AudioPlayer* a = players[2];
  vt::AudioPlayer* b = players[3];
  double length = a->clipLength();
  ASSERT_GT(length, 0.1);
  vt::Frame::StepSeconds(length - 0.05);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  vt::Frame::StepSeconds(0.1);
  EXPECT_EQ(EffectPlayers(), 0u);  // each copy goes once its clip has played

  sound->SetMute(false, false, true);
  sound->PlaySFX(SfxType::Coin);
  EXPECT_EQ(EffectPlayers(), 0u);
}

TEST_F(SoundManagerTest, MutedMusicKeepsPlayingAtVolumeZero) {
  vt::Frame::StepFrames(2);
  vt::AudioPlayer* bgm = sound->bgmPlayer();
  ASSERT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(bgm->loop());
  sound->SetMute(true, false, false);
  vt::Frame::StepSeconds(1);
  EXPECT_FLOAT_EQ(bgm->volume(), 0);
  EXPECT_TRUE(bgm->isPlaying());
  double played = bgm->playTime();
  sound->SetMute(false, false, false);
  EXPECT_FLOAT_EQ(bgm->volume(), 1);
  EXPECT_DOUBLE_EQ(bgm->playTime(), played);  // goes on where it was
}

TEST_F(SoundManagerTest, TheWeatherLoopFollowsTheDayAndItsMute) {
  sound->OnEnterGame();
  vt::Frame::StepFrames(3);
  vt::AudioPlayer* weather = sound->weatherPlayer();
  ASSERT_TRUE(weather->isPlaying());
  EXPECT_TRUE(weather->loop());
  EXPECT_EQ(weather->clip()->key, "sfx_birds");
  EXPECT_FLOAT_EQ(weather->volume(), 0.5f);

  sound->SetMute(false, true, false);
  EXPECT_FLOAT_EQ(weather->volume(), 0);
  PassDayTo(1);
  EXPECT_EQ(weather->clip()->key, "sfx_rain");
  EXPECT_FLOAT_EQ(sound->weather_vol, 0.8f);
  EXPECT_FLOAT_EQ(weather->volume(), 0);  // still muted on the new day
  sound->SetMute(false, false, false);
  EXPECT_FLOAT_EQ(weather->volume(), 0.8f);  // the day's volume, not 1

  PassDayTo(2);  // a day without weather ends the loop of the day before
  EXPECT_FALSE(weather->isPlaying());

  PassDayTo(0);
  EXPECT_TRUE(weather->isPlaying());
  sound->OnReturnToMenu();
  EXPECT_FALSE(weather->isPlaying());
  EXPECT_EQ(EventManager::Instance().ListenerCount(GameEventType::DayPass), 0u);
}

TEST_F(SoundManagerTest, ALoopStillLoadingNeverOverridesALaterDay) {
  sound->OnEnterGame();  // day 0's loop is not cached yet: it arrives next frame
  SaveDataManager::Instance().data->day_idx = 2;
  EventManager::Instance().PostEvent(GameEventType::DayPass);
  vt::Frame::StepFrames(3);
  EXPECT_FALSE(sound->weatherPlayer()->isPlaying());
}

}  // namespace
