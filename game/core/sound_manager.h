// The game's sound: one music track for as long as the game runs, a weather
// loop that follows the run's day, and short effects by SfxType. Each kind has
// its own mute switch (the settings store them in the profile record).
//
// SoundManager is a scene singleton: the flow builds it once from the
// "SoundManager" template (RegisterSoundManagerTemplate), which gives it the
// two players src_bgm and src_weather (both looping), then calls SetData.
// Instance() answers it while its object exists.
//
// Rules callers rely on:
// - Music is never stopped; muting only sets its volume to 0, so unmuting goes
//   on where it is.
// - Effects check their switch when played: a muted effect creates no player.
//   Each effect plays on its own copy of the "SfxPlayer" template, destroyed
//   once the clip's length has passed, so effects overlap and never cut each
//   other off. Their clips come from the cache (LoadSFXAsync preloads them).
// - The weather loop exists only during a run: OnEnterGame starts it and
//   follows DayPass on the bus, OnReturnToMenu stops it. Only the latest
//   weather request is applied, so a slow load for an earlier day never
//   replaces the loop of a later one.
//
// Depends on: game/core/asset_manager.h, game/core/event_manager.h,
// game/config (WeekCfg), game/survival/save_data_manager.h (the run's day),
// engine/audio/audio.h, engine/scene, engine/time/routines.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"

namespace vt {
class AudioPlayer;
}

enum class SfxType : int32_t {
  None = 0,
  Click = 1,
  Coin = 2,
  Eat = 3,
  HandGo = 4,
  Grab = 5,
  Lose = 6,
  Popup = 7,
  Win = 8,
  Attacked = 9,
  Heal = 10,
};

class SoundManager : public vt::Component {
 public:
  struct SfxAsset {
    std::string key;
    float volume = 1;
  };

  // The live SoundManager, or nullptr when its object does not exist.
  static SoundManager* Instance();

  // The players, children of this object (kept by reference: they may go).
  vt::ObjectRef src_bgm;
  vt::ObjectRef src_weather;
  // The template copied once per effect played.
  std::string pfb_sfx = "SfxPlayer";
  // The effect table, filled by SetData; keyed by type, so walking it goes in
  // the table's order.
  std::map<SfxType, SfxAsset> sfx_assets;
  // The effects SetData puts in sfx_assets (the start-up fetches their
  // sounds early from it).
  static std::map<SfxType, SfxAsset> EffectTable();
  // Volume of the current weather loop, 0..1.
  float weather_vol = 1;
  bool m_mute_bgm = false;
  bool m_mute_weather_sfx = false;
  bool m_mute_sfx = false;

  // Starts the music, fills the effect table, sets weather_vol to 1.
  void SetData();
  // Routine: loads every effect's clip into the cache, in table order, one
  // after the other.
  vt::Routine LoadSFXAsync();
  void SetMute(bool mute_bgm, bool mute_weather_sfx, bool mute_sfx);
  // Loads "bgm" and plays it on src_bgm when it arrives.
  void PlayBGM();
  void OnEnterGame();
  void OnReturnToMenu();
  // The loop of the run's current day (WeekCfg weather_sfx, sfx_vol).
  void PlayWeatherSFX();
  void RefreshWeatherSFX(const vt::Args& args);
  void PlaySFX(SfxType type);

  vt::AudioPlayer* bgmPlayer() const;
  vt::AudioPlayer* weatherPlayer() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void StopWeather();
  // Bumped by every weather request and stop; a load that arrives for an older
  // request is dropped.
  uint64_t weather_request_ = 0;
};

// Registers the "SoundManager" template (the manager with its two players)
// and the "SfxPlayer" template of one effect. The flow calls it at start-up.
void RegisterSoundManagerTemplate();
