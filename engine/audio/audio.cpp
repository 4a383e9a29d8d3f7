// Audio players: the sound device does the playing; the player keeps the
// state the game reads (playing or not, in game time).
//
// Depends on: audio.h, engine/time/clock.h, engine/platform/sound_device.h.
#include "engine/audio/audio.h"

#include "engine/time/clock.h"

namespace vt {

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
  voice_ = clip_->data ? sound::Play(clip_->data, loop_, volume_) : sound::Voice{};
  playing_ = true;
  started_at_ = Clock::time();
}

void AudioPlayer::Stop() {
  sound::Stop(voice_);
  voice_ = {};
  playing_ = false;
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
