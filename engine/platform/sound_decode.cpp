// Decoding sound files to the mixer's format, on any thread. OGG Vorbis goes
// through libvorbisfile, WAV through SDL's reader; both are converted with an
// SDL audio stream (channels, rate, sample format). Files are read through SDL
// file streams, which also reach into an Android package.
//
// Nothing here touches the mixer or the device, so decodes on workers never
// hold up the sounds that are playing.
//
// Depends on: sound_device.h, SDL2, libvorbisfile.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/sound_device.h"

namespace vt::sound {
namespace {

// No clip of the game comes near this; a header claiming more is damage, and
// decoding it whole could take gigabytes.
constexpr double kMaxSeconds = 600;

// The arguments follow fread, with the stream last, as libvorbisfile expects; SDL wants the stream
// first. The result counts whole items.
size_t rw_read(void* out, size_t size, size_t count, void* source) {
  return SDL_RWread(static_cast<SDL_RWops*>(source), out, size, count);
}
int rw_seek(void* source, ogg_int64_t offset, int whence) {
  int how = whence == SEEK_CUR ? RW_SEEK_CUR : whence == SEEK_END ? RW_SEEK_END : RW_SEEK_SET;
  // SDL returns the new position while libvorbisfile expects 0 for success, so a seek that lands
  // on byte 5000 must return 0, not 5000.
  return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, how) < 0 ? -1 : 0;
}
long rw_tell(void* source) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(source))); }

// An open OGG Vorbis file; closes itself.
struct VorbisFile {
  SDL_RWops* file = nullptr;
  OggVorbis_File vf{};
  // Set only once libvorbisfile has accepted the file; a failed open has already cleaned up vf, so
  // ov_clear must not run then.
  bool open = false;
  ~VorbisFile() {
    if (open) ov_clear(&vf);  // does not close the stream: no close callback
    if (file) SDL_RWclose(file);
  }
};

bool is_ogg(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  // A file that cannot be opened counts as not OGG, so read_wav tries it next and reports the
  // error.
  if (!file) return false;
  char magic[4] = {};
  bool ogg = SDL_RWread(file, magic, 1, 4) == 4 && std::memcmp(magic, "OggS", 4) == 0;
  SDL_RWclose(file);
  return ogg;
}

Result<> open_vorbis(const std::string& path, VorbisFile& out) {
  out.file = SDL_RWFromFile(path.c_str(), "rb");
  if (!out.file) return Fail(path + ": cannot open the sound (" + SDL_GetError() + ")");
  ov_callbacks callbacks{rw_read, rw_seek, nullptr, rw_tell};
  // out.file is already set, so every failure from here on leaves the closing to VorbisFile's
  // destructor.
  if (ov_open_callbacks(out.file, &out.vf, nullptr, 0, callbacks) != 0)
    return Fail(path + ": not an OGG Vorbis sound");
  out.open = true;
  const vorbis_info* info = ov_info(&out.vf, -1);
  // These bounds also let callers divide by channels and rate, and narrow the rate to int, without
  // further checks.
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 192000)
    return Fail(path + ": unusable channel count or sample rate");
  return Ok();
}

// The samples as the file holds them, before conversion.
struct Raw {
  std::vector<float> samples;
  int channels = 0;
  int rate = 0;
};

Result<Raw> read_vorbis(const std::string& path) {
  VorbisFile file;
  Result<> opened = open_vorbis(path, file);
  if (!opened) return opened.error_only();
  const vorbis_info* info = ov_info(&file.vf, -1);
  Raw raw;
  raw.channels = info->channels;
  raw.rate = static_cast<int>(info->rate);
  // At 44100 Hz this is 600 * 44100 = 26,460,000 frames.
  const auto max_frames = static_cast<size_t>(kMaxSeconds * raw.rate);
  ogg_int64_t total = ov_pcm_total(&file.vf, -1);
  // The claimed total only sizes the reservation, capped at max_frames; the loop below counts what
  // is really decoded.
  if (total > 0) raw.samples.reserve(std::min(static_cast<size_t>(total), max_frames) * raw.channels);
  for (;;) {
    float** planes = nullptr;
    int section = 0;
    // Returns frames per channel, at most 4096 and often fewer, so only 0 means the end. The
    // planes belong to libvorbisfile and must be copied before the next read.
    long frames = ov_read_float(&file.vf, &planes, 4096, &section);
    if (frames == 0) break;
    if (frames < 0) return Fail(path + ": damaged OGG Vorbis data");
    // An OGG file may chain several streams, each with its own channel count; mixing counts would
    // break the interleaving.
    if (ov_info(&file.vf, section)->channels != raw.channels) return Fail(path + ": channel count changes midway");
    // Checked before appending, so samples never grows past max_frames.
    if (raw.samples.size() / raw.channels + frames > max_frames) return Fail(path + ": longer than any sound should be");
    // One plane per channel becomes interleaved frames: stereo is stored as L0 R0 L1 R1.
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < raw.channels; ++c) raw.samples.push_back(planes[c][f]);
  }
  return raw;
}

Result<Raw> read_wav(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return Fail(path + ": cannot open the sound (" + SDL_GetError() + ")");
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  // The 1 hands the file to SDL, which closes it on success and on failure alike.
  if (!SDL_LoadWAV_RW(file, 1, &spec, &buffer, &bytes)) return Fail(path + ": not a sound file (" + SDL_GetError() + ")");
  Raw raw;
  raw.channels = spec.channels;
  raw.rate = spec.freq;
  // Brought to float here so one conversion below serves both readers.
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format changes; convert()
  // does the rest.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
    SDL_FreeWAV(buffer);
    return Fail(path + ": unusable sample format (" + SDL_GetError() + ")");
  }
  // SDL converts in place, so the buffer needs room for the grown data: 1000 bytes of 16-bit
  // samples become 2000 bytes of float.
  std::vector<Uint8> work(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
  std::memcpy(work.data(), buffer, bytes);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return Fail(path + ": cannot convert the samples");
  // len_cvt is filled in only by a conversion; samples that are already float keep their byte
  // count.
  size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  raw.samples.resize(converted / sizeof(float));
  std::memcpy(raw.samples.data(), work.data(), raw.samples.size() * sizeof(float));
  return raw;
}

Result<Raw> read_raw(const std::string& path) { return is_ogg(path) ? read_vorbis(path) : read_wav(path); }

Result<std::vector<float>> convert(const Raw& raw, MixFormat format, const std::string& path) {
  if (raw.channels == format.channels && raw.rate == format.rate) return raw.samples;
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(raw.channels), raw.rate, AUDIO_F32SYS,
                                               static_cast<Uint8>(format.channels), format.rate);
  if (!stream) return Fail(path + ": cannot convert the sound (" + SDL_GetError() + ")");
  std::vector<float> out;
  // The flush pushes out the tail the resampler holds back while waiting for more input; without
  // it the end of the sound would be missing.
  bool ok = SDL_AudioStreamPut(stream, raw.samples.data(), static_cast<int>(raw.samples.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    // SDL counts in bytes and the vector in floats, hence the division here and the multiplication
    // below.
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
    ok = got >= 0;
    if (ok) out.resize(static_cast<size_t>(got) / sizeof(float));
  }
  SDL_FreeAudioStream(stream);
  if (!ok) return Fail(path + ": cannot convert the sound (" + SDL_GetError() + ")");
  return out;
}

}  // namespace

double Pcm::seconds() const {
  if (format.rate <= 0 || format.channels <= 0) return 0;
  // Samples count every channel: 88200 stereo samples at 44100 Hz are 88200 / 2 / 44100 = 1
  // second.
  return static_cast<double>(samples.size()) / format.channels / format.rate;
}

Result<double> ProbeLength(const std::string& path) {
  if (!is_ogg(path)) {
    // A WAV is read and brought to float in full just to count its frames; only OGG takes the
    // shorter way below.
    Result<Raw> raw = read_wav(path);
    if (!raw) return raw.error_only();
    return static_cast<double>(raw->samples.size()) / raw->channels / raw->rate;
  }
  VorbisFile file;
  Result<> opened = open_vorbis(path, file);
  if (!opened) return opened.error_only();
  double seconds = ov_time_total(&file.vf, -1);
  // ov_time_total reports failure as a negative number, so that is refused along with lengths over
  // the limit.
  if (seconds < 0 || seconds > kMaxSeconds) return Fail(path + ": unusable length in the header");
  return seconds;
}

Result<Pcm> Decode(const std::string& path, MixFormat format) {
  // mixFormat() gives rate 0 when no device opens, and that ends here before the file is read.
  if (format.rate <= 0 || format.channels <= 0) return Fail(path + ": no sound device to decode for");
  Result<Raw> raw = read_raw(path);
  if (!raw) return raw.error_only();
  Result<std::vector<float>> samples = convert(*raw, format, path);
  if (!samples) return samples.error_only();
  Pcm pcm;
  pcm.samples = std::move(*samples);
  // FromPcm compares this with the device's format and refuses samples decoded for another one.
  pcm.format = format;
  return pcm;
}

}  // namespace vt::sound
