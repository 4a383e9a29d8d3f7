// The sound device over SDL2_mixer. It opens on first use; when the real
// device fails it falls back to SDL's silent "dummy" driver (logged once) so
// the game runs on, and when even that fails every call quietly does nothing.
//
// Voices carry a serial per channel: a player whose effect ended keeps an old
// serial and can no longer stop or turn down whatever took its channel next.
//
// The device mixes in 32-bit float: the mixer then sums channels without
// clamping, and the master bus (sound_mix.h), run as the mixer's post-mix
// hook, brings the sum under full scale before it reaches the device.
//
// Depends on: sound_device.h, sound_mix.h, engine/core/log.h, SDL2, SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/sound_mix.h"

namespace vt::sound {

struct SoundData {
  // The chunk borrows these samples; freeing the chunk first also halts any
  // channel still playing it.
  std::vector<float> samples;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  ~SoundData() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
};

namespace {

constexpr int kChannels = 32;
constexpr int kMusicChannel = -2;

struct DeviceState {
  enum class Status { Closed, Audible, Silent, Failed };
  Status status = Status::Closed;
  bool force_silent = false;
  bool silence_keeps_no_samples = false;
  std::vector<uint64_t> serials = std::vector<uint64_t>(kChannels, 0);
  uint64_t music_serial = 0;
  uint64_t next_serial = 1;
  std::shared_ptr<SoundData> music_playing;  // keeps the stream alive while it plays
  MixFormat format;
  std::unique_ptr<MasterBus> bus;  // touched by the audio thread only while hooked
};

// Never destroyed: the audio thread runs the master bus until the process
// ends, and static destructors at exit would free it under that thread.
DeviceState& state() {
  static DeviceState* s = new DeviceState();
  return *s;
}

void run_master_bus(void* bus, Uint8* stream, int bytes) {
  auto* master = static_cast<MasterBus*>(bus);
  size_t frames = static_cast<size_t>(bytes) / sizeof(float) / static_cast<size_t>(master->channels());
  master->Process(reinterpret_cast<float*>(stream), frames);
}

// SDL picks its sample converters the first time one is needed, without a
// lock. Asking for one here, on the main thread, settles that before decodes
// on two workers could ask at once.
void settle_sample_converters(MixFormat format) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, static_cast<Uint8>(format.channels), format.rate) < 0)
    log::warning("sound", std::string("sample conversion is not available: ") + SDL_GetError());
}

bool open_with_current_driver() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The sample format must stay float (the master bus works on floats); SDL
  // converts for the hardware behind it.
  if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  DeviceState& s = state();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  s.format = {rate, channels};
  settle_sample_converters(s.format);
  s.bus = std::make_unique<MasterBus>(channels, rate);
  Mix_SetPostMix(run_master_bus, s.bus.get());
  return true;
}

bool open_silent() {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  return open_with_current_driver();
}

float clamp_volume(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool voice_is_current(Voice voice) {
  DeviceState& s = state();
  if (voice.channel == kMusicChannel) return voice.serial == s.music_serial;
  if (voice.channel < 0 || voice.channel >= kChannels) return false;
  return s.serials[voice.channel] == voice.serial;
}

bool device_open() {
  DeviceState::Status status = state().status;
  return status == DeviceState::Status::Audible || status == DeviceState::Status::Silent;
}

}  // namespace

bool EnsureOpen() {
  DeviceState& s = state();
  if (s.status == DeviceState::Status::Audible || s.status == DeviceState::Status::Silent) return true;
  if (s.status == DeviceState::Status::Failed) return false;
  if (!s.force_silent && open_with_current_driver()) {
    s.status = DeviceState::Status::Audible;
    return true;
  }
  std::string why = s.force_silent ? "headless" : std::string("no audio device: ") + SDL_GetError();
  if (open_silent()) {
    s.status = DeviceState::Status::Silent;
    log::info("sound", why + "; the game plays silently");
    return true;
  }
  s.status = DeviceState::Status::Failed;
  log::warning("sound", why + "; the silent driver failed too (" + SDL_GetError() + "), sounds are skipped");
  return false;
}

bool audible() { return state().status == DeviceState::Status::Audible; }

void SetSilenceKeepsNoSamples(bool on) { state().silence_keeps_no_samples = on; }

bool wantsSamples() {
  if (!EnsureOpen()) return false;
  return audible() || !state().silence_keeps_no_samples;
}

void UseSilentDriver() {
  DeviceState& s = state();
  if (s.status == DeviceState::Status::Audible) Close();
  s.force_silent = true;
}

void Close() {
  DeviceState& s = state();
  if (s.status == DeviceState::Status::Audible || s.status == DeviceState::Status::Silent) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    s.music_playing.reset();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.bus.reset();
  s.format = {};
  s.status = DeviceState::Status::Closed;
}

void ResetDevice() {
  Close();
  state().force_silent = false;
}

MixFormat mixFormat() { return EnsureOpen() ? state().format : MixFormat{}; }

Result<std::shared_ptr<SoundData>> FromPcm(Pcm pcm) {
  if (!device_open()) return Fail("no sound device");
  if (pcm.format != state().format) return Fail("the samples were decoded for another device format");
  auto data = std::make_shared<SoundData>();
  data->samples = std::move(pcm.samples);
  auto bytes = static_cast<Uint32>(data->samples.size() * sizeof(float));
  data->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(data->samples.data()), bytes);
  if (!data->chunk) return Fail(std::string("cannot make a playable sound (") + Mix_GetError() + ")");
  return data;
}

Result<LoadedSound> LoadMusic(const std::string& path) {
  if (!EnsureOpen()) return Fail(path + ": no sound device, not loaded");
  LoadedSound loaded;
  loaded.data = std::make_shared<SoundData>();
  loaded.data->music = Mix_LoadMUS(path.c_str());
  if (!loaded.data->music) return Fail(path + ": cannot decode the sound (" + Mix_GetError() + ")");
  loaded.lengthSeconds = std::max(0.0, Mix_MusicDuration(loaded.data->music));
  return loaded;
}

Voice Play(const std::shared_ptr<SoundData>& data, bool loop, float volume) {
  DeviceState& s = state();
  if (!data || !EnsureOpen()) return {};
  int volume_units = static_cast<int>(clamp_volume(volume) * MIX_MAX_VOLUME);
  if (data->music) {
    if (Mix_PlayMusic(data->music, loop ? -1 : 1) != 0) return {};
    Mix_VolumeMusic(volume_units);
    s.music_playing = data;
    s.music_serial = s.next_serial++;
    return {kMusicChannel, s.music_serial};
  }
  int channel = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    log::debug("sound", "every mixer channel is busy; an effect is skipped");
    return {};
  }
  Mix_Volume(channel, volume_units);
  s.serials[channel] = s.next_serial++;
  return {channel, s.serials[channel]};
}

void SetVolume(Voice voice, float volume) {
  if (!voice_is_current(voice)) return;
  int units = static_cast<int>(clamp_volume(volume) * MIX_MAX_VOLUME);
  if (voice.channel == kMusicChannel)
    Mix_VolumeMusic(units);
  else
    Mix_Volume(voice.channel, units);
}

void Stop(Voice voice) {
  if (!voice_is_current(voice)) return;
  DeviceState& s = state();
  if (voice.channel == kMusicChannel) {
    Mix_HaltMusic();
    s.music_playing.reset();
    s.music_serial = s.next_serial++;
    return;
  }
  Mix_HaltChannel(voice.channel);
  s.serials[voice.channel] = s.next_serial++;
}

bool Playing(Voice voice) {
  if (!voice_is_current(voice)) return false;
  if (voice.channel == kMusicChannel) return Mix_PlayingMusic() != 0;
  return Mix_Playing(voice.channel) != 0;
}

bool Owns(Voice voice) { return voice.valid() && voice_is_current(voice); }
bool IsMusic(Voice voice) { return voice.channel == kMusicChannel; }

void PauseAll(bool paused) {
  if (!device_open()) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace vt::sound
