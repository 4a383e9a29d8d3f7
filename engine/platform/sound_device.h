// The sound device under vt::AudioPlayer, through SDL2_mixer. Music streams
// as one Mix_Music on the music channel; loops and effects are decoded samples
// played on mixer channels (many at once). The mix ends in the master bus
// (sound_mix.h): headroom and a limiter, so sounds together never clip.
//
// Decoding is our own (libvorbisfile, SDL's WAV reader) rather than the
// mixer's chunk loader, because the mixer holds the audio device locked while
// it decodes: a loop decoded that way stalls every sound playing for as long.
//
// The device opens on first use. When no device opens (no sound card, ALSA
// missing, headless) it falls back to SDL's silent "dummy" driver so clips
// still decode and report their length, logs that once, and the game runs on
// in silence. Headless platforms always use the silent driver.
//
// Depends on: engine/core/result.h, sound_mix.h, engine/core/log.h (SDL2,
// SDL2_mixer and libvorbisfile in the .cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace vt::sound {

// Decoded or streamable sound; shared by every player that plays it.
struct SoundData;

// What the device mixes: interleaved 32-bit float frames of `channels`
// samples at `rate`. rate 0: no device at all.
struct MixFormat {
  int rate = 0;
  int channels = 0;
  bool operator==(const MixFormat&) const = default;
};

// Decoded samples, ready for the mixer.
struct Pcm {
  std::vector<float> samples;  // interleaved
  MixFormat format;
  double seconds() const;
};

struct LoadedSound {
  std::shared_ptr<SoundData> data;
  double lengthSeconds = 0;
};

// The device's mixing format; opens the device if it is not open yet.
MixFormat mixFormat();

// These two read files only and touch no device state, so they are safe on a
// worker thread (decoding a loop takes tens of milliseconds). Errors name the
// file. OGG Vorbis and WAV are understood.
// The length in seconds, from the file's header, without decoding it.
Result<double> ProbeLength(const std::string& path);
// The whole file, converted to format.
Result<Pcm> Decode(const std::string& path, MixFormat format);

// Main thread: a playable sound made of decoded samples (decoded for the
// current device's format).
Result<std::shared_ptr<SoundData>> FromPcm(Pcm pcm);
// Main thread: a long track, streamed from its file while it plays as the music.
Result<LoadedSound> LoadMusic(const std::string& path);

// True when a real (audible) device is open.
bool audible();
// With this on (App::Init sets it), a silent device gets no decoded samples:
// clips keep only their length, which is all a run without sound reads
// (players count playing time in game time either way). Off, the silent
// driver mixes decoded samples like a real one (tests of decoding).
void SetSilenceKeepsNoSamples(bool on);
// Whether loaders should decode samples for the open device.
bool wantsSamples();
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
