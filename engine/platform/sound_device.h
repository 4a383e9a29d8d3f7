// The sound device under vt::AudioPlayer, through SDL2_mixer. Music streams
// as one Mix_Music on the music channel; loops and effects are decoded chunks
// played on mixer channels (many at once).
//
// The device opens on first use. When no device opens (no sound card, ALSA
// missing, headless) it falls back to SDL's silent "dummy" driver so clips
// still decode and report their length, logs that once, and the game runs on
// in silence. Headless platforms always use the silent driver.
//
// Depends on: engine/core/log.h (SDL2_mixer in the .cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vt::sound {

// Decoded or streamable sound; shared by every player that plays it.
struct SoundData;

struct LoadResult {
  std::shared_ptr<SoundData> data;  // null on failure
  double lengthSeconds = 0;
  std::string error;  // names the file on failure
};

// stream: open as music (long tracks, decoded while playing).
LoadResult Load(const std::string& path, bool stream);

// True when a real (audible) device is open.
bool audible();
// Opens the device if it is not open yet; false when even the silent driver
// failed (then nothing plays, and lengths are 0).
bool EnsureOpen();
// Uses the silent driver from now on (headless); closes an open device.
void UseSilentDriver();
void Close();
// Closes the device and forgets UseSilentDriver, so the next use tries the
// real device again (tests of the fallback).
void ResetDevice();

// A playing voice: a mixer channel (or the single music stream, channel -2)
// plus a serial, so that a player whose effect ended never stops or turns down
// the next sound that took the same channel. Starting music stops the previous
// track.
struct Voice {
  int channel = -1;  // -1: none
  uint64_t serial = 0;
  bool valid() const { return channel != -1; }
};

Voice Play(const std::shared_ptr<SoundData>& data, bool loop, float volume);
void SetVolume(Voice voice, float volume);  // 0..1, clamped
void Stop(Voice voice);
// Whether the voice is still sounding on the device (real time, not game time).
bool Playing(Voice voice);
// Whether nothing has replaced or stopped the voice since it started (music
// started elsewhere replaces it). Unlike Playing this does not depend on how
// fast the device plays, so it is the same on every run.
bool Owns(Voice voice);
bool IsMusic(Voice voice);
void PauseAll(bool paused);

}  // namespace vt::sound
