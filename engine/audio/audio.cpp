// Audio players: the sound device does the playing; the player keeps the
// state the game reads (playing or not, in game time). Clips that decode on
// first play do so on a worker; the main thread only wraps the samples.
//
// Depends on: audio.h, engine/time/clock.h, engine/platform (sound_device.h,
// worker.h, platform.h), engine/core/log.h.
#include "engine/audio/audio.h"

#include <chrono>
#include <future>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/worker.h"
#include "engine/time/clock.h"

namespace vt {

struct ClipDecode {
  std::future<Result<sound::Pcm>> result;
};

namespace {

std::shared_ptr<ClipDecode> start_decode(const std::string& path, sound::MixFormat format) {
  auto decode = std::make_shared<ClipDecode>();
  auto promise = std::make_shared<std::promise<Result<sound::Pcm>>>();
  decode->result = promise->get_future();
  RunInBackground([promise, path, format] { promise->set_value(sound::Decode(path, format)); });
  return decode;
}

// A real window being played never stalls a frame on a decode; headless and
// scripted runs wait, as they do for pictures.
bool decode_ready(const ClipDecode& decode) {
  const Platform& platform = Platform::Instance();
  if (!platform.initialized() || platform.headless() || platform.scripted()) return true;
  return decode.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

bool AudioClip::Prepare() {
  if (data) return true;
  if (decode_path.empty()) return false;
  if (!decoding) {
    sound::MixFormat format = sound::mixFormat();
    if (format.rate == 0) {
      decode_path.clear();  // no device: the clip stays silent
      return false;
    }
    decoding = start_decode(decode_path, format);
  }
  if (!decode_ready(*decoding)) return false;
  Result<sound::Pcm> pcm = decoding->result.get();
  std::string path = std::move(decode_path);
  decoding.reset();
  decode_path.clear();
  if (!pcm) {
    log::error("audio", pcm.error());
    return false;
  }
  Result<std::shared_ptr<sound::SoundData>> made = sound::FromPcm(std::move(*pcm));
  if (!made) {
    log::error("audio", path + ": " + made.error());
    return false;
  }
  data = std::move(*made);
  return true;
}

AudioPlayer::~AudioPlayer() { sound::Stop(voice_); }

void AudioPlayer::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioPlayer::setVolume(float volume) {
  volume_ = volume < 0 ? 0 : volume;
  sound::SetVolume(voice_, volume_);
}

void AudioPlayer::Play() {
  if (!clip_) return;
  sound::Stop(voice_);
  voice_ = {};
  playing_ = true;
  started_at_ = Clock::time();
  waiting_for_decode_ = false;
  if (clip_->Prepare()) {
    StartVoice();
    return;
  }
  waiting_for_decode_ = clip_->decodePending();
}

void AudioPlayer::StartVoice() { voice_ = sound::Play(clip_->data, loop_, volume_); }

void AudioPlayer::Update() {
  if (!waiting_for_decode_ || !clip_) return;
  if (clip_->Prepare()) {
    waiting_for_decode_ = false;
    // A one-shot clip whose time has already run out stays quiet.
    if (isPlaying()) StartVoice();
    return;
  }
  waiting_for_decode_ = clip_->decodePending();
}

void AudioPlayer::Stop() {
  sound::Stop(voice_);
  voice_ = {};
  playing_ = false;
  waiting_for_decode_ = false;
}

bool AudioPlayer::isPlaying() const {
  if (!playing_ || !clip_) return false;
  // There is one music track: another player starting music ends this one.
  if (sound::IsMusic(voice_) && !sound::Owns(voice_)) return false;
  return loop_ || playTime() < clip_->length;
}

double AudioPlayer::clipLength() const { return clip_ ? clip_->length : 0; }

double AudioPlayer::playTime() const { return playing_ ? Clock::time() - started_at_ : 0; }

void AudioPlayer::OnDisable() { Stop(); }
void AudioPlayer::OnDestroy() { Stop(); }

}  // namespace vt
