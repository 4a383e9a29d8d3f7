// The game's sound. See sound_manager.h.
#include "game/core/sound_manager.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/time/routines.h"
#include "game/config/config_tables.h"
#include "game/core/asset_manager.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"

namespace {

// Plays music, a weather loop and short effects through audio players that are looked up again at
// each use, because their objects may be gone. Music and weather clips arrive later in callbacks,
// which check that the player still exists; a weather callback also checks that its request number
// is still current. Effects skip that path and play at once on temporary copies. SetData has to
// run before LoadSFXAsync and PlaySFX, since both read the sfx_assets table it fills.
SoundManager* g_soundManager = nullptr;

// The week table names this key for a day without a weather loop.
constexpr const char* kNoWeather = "none";

// Gives null both for a destroyed object and for one without a player, so callers test a single
// result.
vt::AudioPlayer* PlayerOf(const vt::ObjectRef& ref) {
  vt::GameObject* obj = ref.get();
  return obj ? obj->GetComponent<vt::AudioPlayer>() : nullptr;
}

vt::AudioPlayer& AddLoopingPlayer(vt::GameObject& parent, const char* name) {
  vt::AudioPlayer& player = vt::GameObject::Create(name, &parent).AddComponent<vt::AudioPlayer>();
  player.setLoop(true);
  return player;
}

}  // namespace

SoundManager* SoundManager::Instance() { return g_soundManager; }

void SoundManager::Awake() { g_soundManager = this; }

// Unregisters here as well as in OnReturnToMenu, because the object can be destroyed during a run
// and the bus would keep a handler bound to it.
void SoundManager::OnDestroy() {
  EventManager::Instance().UnregisterEvent(GameEventType::DayPass,
                                           EventManager::ActionParams(this, &SoundManager::RefreshWeatherSFX));
  // Cleared only if it still points here, so a manager that woke later stays registered.
  if (g_soundManager == this) g_soundManager = nullptr;
}

vt::AudioPlayer* SoundManager::bgmPlayer() const { return PlayerOf(src_bgm); }
vt::AudioPlayer* SoundManager::weatherPlayer() const { return PlayerOf(src_weather); }

// Click and Popup share one clip. None and Grab have no entry, so PlaySFX returns silently for
// them.
std::map<SfxType, SoundManager::SfxAsset> SoundManager::EffectTable() {
  return {
      {SfxType::Click, {"popup", 0.625f}},   {SfxType::Coin, {"coin", 1.0f}},
      {SfxType::Eat, {"eat", 1.1f}},         {SfxType::HandGo, {"hand_go", 0.625f}},
      {SfxType::Lose, {"lose", 0.625f}},     {SfxType::Popup, {"popup", 0.625f}},
      {SfxType::Win, {"win", 0.725f}},       {SfxType::Attacked, {"attacked", 1.2f}},
      {SfxType::Heal, {"heal", 1.0f}},
  };
}

void SoundManager::SetData() {
  PlayBGM();
  sfx_assets = EffectTable();
  weather_vol = 1;
}

vt::Routine SoundManager::LoadSFXAsync() {
  // Asked for together, in table order, and waited for together: the decodes
  // share the background threads instead of costing the start-up a frame and
  // a decode each, one after another.
  std::vector<std::string> keys;
  for (const auto& [type, asset] : sfx_assets) keys.push_back(asset.key);
  co_await AssetManager::Instance().GetObjectsAsync<vt::AudioClip>(std::move(keys));
}

void SoundManager::SetMute(bool mute_bgm, bool mute_weather_sfx, bool mute_sfx) {
  m_mute_bgm = mute_bgm;
  m_mute_weather_sfx = mute_weather_sfx;
  m_mute_sfx = mute_sfx;
  if (vt::AudioPlayer* bgm = bgmPlayer()) bgm->setVolume(m_mute_bgm ? 0 : 1);
  // Unmuting brings back the current day's volume from weather_vol, not full volume.
  if (vt::AudioPlayer* weather = weatherPlayer()) weather->setVolume(m_mute_weather_sfx ? 0 : weather_vol);
}

void SoundManager::PlayBGM() {
  vt::ObjectRef player = src_bgm;
  auto arrived = [player](std::shared_ptr<vt::AudioClip> clip) {
    vt::AudioPlayer* bgm = PlayerOf(player);
    if (!bgm) return;
    bgm->setClip(std::move(clip));
    bgm->Play();
  };
  vt::Routines::Start(AssetManager::Instance().GetObjectAsync<vt::AudioClip>("bgm", arrived), &gameObject());
}

void SoundManager::OnEnterGame() {
  EventManager::Instance().RegisterEvent(GameEventType::DayPass,
                                         EventManager::ActionParams(this, &SoundManager::RefreshWeatherSFX));
  // Starts today's loop at once; the handler above only covers later days.
  PlayWeatherSFX();
}

void SoundManager::OnReturnToMenu() {
  EventManager::Instance().UnregisterEvent(GameEventType::DayPass,
                                           EventManager::ActionParams(this, &SoundManager::RefreshWeatherSFX));
  StopWeather();
}

void SoundManager::RefreshWeatherSFX(const vt::Args&) { PlayWeatherSFX(); }

void SoundManager::StopWeather() {
  // Outdates any load still under way: if request 5 is loading, the counter becomes 6 and the
  // callback for 5 returns without playing.
  ++weather_request_;
  if (vt::AudioPlayer* weather = weatherPlayer()) weather->Stop();
}

void SoundManager::PlayWeatherSFX() {
  const auto& run = SaveDataManager::Instance().data;
  const WeekCfg* week = run ? WeekCfgMgr::Instance().GetDataByindex(run->day_idx) : nullptr;
  if (!week) {
    vt::log::warning("SoundManager", run ? "no week row for day " + std::to_string(run->day_idx) : "no run");
    StopWeather();
    return;
  }
  // A day without weather is a normal case, so it stops the loop without a warning.
  if (week->weather_sfx == kNoWeather) {
    StopWeather();
    return;
  }
  uint64_t request = ++weather_request_;
  // The cast comes before the division to keep the fraction: sfx_vol 40 gives 0.4, where
  // whole-number division would give 0.
  float volume = static_cast<float>(week->sfx_vol) / 100.0f;
  // The callback holds a reference instead of this, as the manager may be destroyed before the
  // clip arrives.
  vt::ObjectRef self = &gameObject();
  auto arrived = [self, request, volume](std::shared_ptr<vt::AudioClip> clip) {
    auto* manager = self.get() ? self.get()->GetComponent<SoundManager>() : nullptr;
    if (!manager || manager->weather_request_ != request) return;
    vt::AudioPlayer* weather = manager->weatherPlayer();
    if (!weather) return;
    // A clip that failed to load leaves the player silent, as nothing else can be done.
    weather->setClip(std::move(clip));
    // Stored even while muted, so that SetMute can restore it later.
    manager->weather_vol = volume;
    weather->setVolume(manager->m_mute_weather_sfx ? 0 : volume);
    weather->Play();
  };
  // The previous loop is not stopped here, so it plays on until the new clip arrives.
  vt::Routines::Start(AssetManager::Instance().GetObjectAsync<vt::AudioClip>(week->weather_sfx, arrived),
                      &gameObject());
}

void SoundManager::PlaySFX(SfxType type) {
  if (m_mute_sfx) return;
  auto entry = sfx_assets.find(type);
  if (entry == sfx_assets.end()) return;
  vt::GameObject* copy = vt::GameObject::Instantiate(pfb_sfx, &gameObject());
  vt::AudioPlayer* player = copy ? copy->GetComponent<vt::AudioPlayer>() : nullptr;
  if (!player) return;
  player->setClip(AssetManager::Instance().GetObject<vt::AudioClip>(entry->second.key));
  player->setVolume(entry->second.volume);
  player->Play();
  vt::ObjectRef ref = copy;
  // Holds a reference because the copy may already be gone when the delay ends.
  vt::Timers::Delay(player->clipLength(), [ref] {
    if (vt::GameObject* obj = ref.get()) vt::GameObject::Destroy(*obj);
  }, copy);
}

void RegisterSoundManagerTemplate() {
  vt::Templates::Register("SoundManager", [](vt::GameObject* parent) {
    vt::GameObject& root = vt::GameObject::Create("SoundManager", parent);
    // The players come first so the manager finds them from its first hook.
    vt::AudioPlayer& bgm = AddLoopingPlayer(root, "src_bgm");
    vt::AudioPlayer& weather = AddLoopingPlayer(root, "src_weather");
    SoundManager& manager = root.AddComponent<SoundManager>();
    manager.src_bgm = &bgm.gameObject();
    manager.src_weather = &weather.gameObject();
    return &root;
  });
  // The name must match pfb_sfx, which PlaySFX instantiates. Looping is not turned on here, unlike
  // for the two players above.
  vt::Templates::Register("SfxPlayer", [](vt::GameObject* parent) {
    vt::GameObject& obj = vt::GameObject::Create("sfx", parent);
    obj.AddComponent<vt::AudioPlayer>();
    return &obj;
  });
}
