// Audio players over the sound device. An AudioClip is a loaded sound (from
// vt::Assets::LoadSound); an AudioPlayer is a component that plays one clip
// with a volume and a loop flag. Long clips stream as the single music track;
// short ones are decoded chunks on mixer channels, so any number of effects
// can play at once, each on its own player.
//
// A clip that still has to decode when first played starts sounding a few
// frames late (once its decode is done); whether it is playing still counts
// from Play, so game logic sees no difference.
//
// Whether a player is playing follows game time (vt::Clock): it stops when a
// non-looping clip's length has passed, so headless runs behave exactly the
// same with or without a sound card, and a paused game keeps the same answer.
// Disabling or destroying the player's object stops its sound. There is one
// music track, so a player whose music was replaced by another's stops too.
//
// Depends on: engine/scene/game_object.h, engine/time/clock.h,
// engine/platform (sound_device.h, worker.h, platform.h), engine/core/log.h.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sound_device.h"
#include "engine/scene/game_object.h"

namespace vt {

struct ClipDecode;  // a decode in flight on a worker (audio.cpp)

// A loaded sound. Short effects arrive decoded; long clips (the weather loops)
// arrive with only their length and decode on a worker when first played, so
// start-up does not pay for loops a run may never reach.
struct AudioClip {
  std::string key;
  double length = 0;  // seconds
  bool stream = false;  // plays as the music track
  std::shared_ptr<sound::SoundData> data;  // null: not decoded yet, or silent (no device)

  // Main thread. True when data can be played now. Otherwise starts the
  // decode left for the first play (if any), and answers true on a later call
  // once it is done. Headless runs wait for the decode, so a scripted run
  // behaves the same on any machine.
  bool Prepare();
  // Whether a decode is still owed or running (Prepare will answer true later).
  bool decodePending() const { return !decode_path.empty(); }

  std::string decode_path;  // set by the loader: the file still to decode
  std::shared_ptr<ClipDecode> decoding;  // the decode in flight
};

class AudioPlayer : public Component {
 public:
  AudioPlayer() = default;
  ~AudioPlayer() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the current sound.
  void setClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  // 0..1 (values above 1 play at full volume); applies to a sound already playing.
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // Plays the clip from its start (restarting it if it plays). Without a clip
  // it does nothing.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds of the clip, 0 without one.
  double clipLength() const;
  // Seconds since Play, in game time.
  double playTime() const;

  // Starts a sound that waited for its clip's first decode.
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartVoice();
  bool waiting_for_decode_ = false;
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  double started_at_ = 0;
  sound::Voice voice_;
};

}  // namespace vt
