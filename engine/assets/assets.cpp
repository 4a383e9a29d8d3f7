// The asset loader: requests wait for the next frame's routine phase (a
// delayed call of 0 s), PNGs and short sounds decode on a worker thread
// meanwhile (long sounds only read their header there), and the
// result is cached by key. Requests for a key already on its way join the
// load in flight instead of decoding twice.
//
// Index:
//   [state]      caches, loads in flight, the once-only missing-key log
//   [files]      where a key lives, sprite side files (pivot, border)
//   [sprites]    [sounds]    [templates]
//
// Depends on: assets.h, engine/render/sprite.h, engine/audio/audio.h,
// engine/scene/templates.h and world.h (reset hook), engine/time/routines.h, engine/platform
// (platform.h, files.h, image.h, sound_device.h, worker.h), nlohmann-json, engine/core/log.h.
#include "engine/assets/assets.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/worker.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/time/routines.h"

namespace vt {
namespace {

// [state] --------------------------------------------------------------------

struct DecodedSprite {
  std::string path;
  ImageSize size;  // the picture's own
  Bitmap image;    // read at Texture::artScaleFor(size); empty when art waits for its first draw
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  float pixelsPerUnit = 100;
  // Side-file complaints, logged by the main thread when the load completes:
  // the log sink is not ours to call from a worker, and the order stays fixed.
  std::vector<std::string> warnings;
};

struct SpriteLoad {
  std::future<Result<DecodedSprite>> decoding;
  std::vector<Assets::SpriteCallback> callbacks;
  RoutineHandle timer;
};

// What a worker found out about a sound file: its length, and for a short
// effect its samples (long clips decode when first played).
struct DecodedSound {
  Result<double> length = Fail("");
  std::optional<Result<sound::Pcm>> pcm;  // empty: decode on first play (or no device)
};

struct SoundLoad {
  std::future<DecodedSound> decoding;
  std::string path;
  std::vector<Assets::SoundCallback> callbacks;
  RoutineHandle timer;
};

struct AssetsState {
  std::string data_folder;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;  // null: known missing
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> sounds;
  std::map<std::string, SpriteLoad, std::less<>> sprite_loads;
  std::map<std::string, SoundLoad, std::less<>> sound_loads;
  std::set<std::string, std::less<>> templates_loading;
  std::set<std::string, std::less<>> logged_missing;
  // Decodes that were in flight when the world was reset: nobody waits for
  // them any more, but the next request for the key takes the work over.
  std::map<std::string, std::future<Result<DecodedSprite>>, std::less<>> orphan_decodes;
  size_t template_waits = 0;
  Assets::DecodeWaiting decode_waiting = Assets::DecodeWaiting::Auto;
  // > 0 while a template's own needs are being requested: those belong to the
  // template, not to the builder that asked for it.
  int requests_for_needs = 0;
};

void forget_pending_work();

AssetsState& assetsState() {
  static AssetsState s;
  static bool hooked = [] {
    // The callbacks of loads in flight belong to the world that asked for
    // them; after a reset they would reach objects that are gone.
    World::SetResetHook("assets", [] { forget_pending_work(); });
    return true;
  }();
  (void)hooked;
  return s;
}

void forget_pending_work() {
  AssetsState& s = assetsState();
  for (auto& [key, load] : s.sprite_loads) {
    Routines::Stop(load.timer);
    if (load.decoding.valid()) s.orphan_decodes[key] = std::move(load.decoding);
  }
  for (auto& [key, load] : s.sound_loads) Routines::Stop(load.timer);
  s.sprite_loads.clear();
  s.sound_loads.clear();
  s.templates_loading.clear();
  s.template_waits = 0;
}

// Objects torn down by a reset may ask for assets in their last hooks; those
// requests are dropped, as their callbacks would outlive the reset.
bool refused_while_tearing_down(std::string_view kind, std::string_view key) {
  if (!World::Instance().tearingDown()) return false;
  log::debug("assets", std::string(kind) + " \"" + std::string(key) + "\" not loaded: the world is being torn down");
  return true;
}

// Tells the template registry what a builder asked for (see templates.h).
void note_request(std::string_view key) {
  if (assetsState().requests_for_needs == 0) Templates::NoteAssetRequest(key);
}

void log_missing_once(std::string_view kind, std::string_view key, std::string_view detail) {
  std::string id = std::string(kind) + ":" + std::string(key);
  if (!assetsState().logged_missing.insert(id).second) return;
  log::warning("assets", std::string(kind) + " \"" + std::string(key) + "\" not found" +
                             (detail.empty() ? "" : " (" + std::string(detail) + ")"));
}

// [files] --------------------------------------------------------------------

// Keys are base names; a key that could leave the data folder names nothing.
bool key_is_safe(std::string_view key) {
  if (key.empty() || key.front() == '/') return false;
  return key.find("..") == std::string_view::npos && key.find('\\') == std::string_view::npos;
}

bool file_exists(const std::string& path) { return PackagedFileExists(path); }

std::string sprite_path(std::string_view key) { return Assets::dataFolder() + "art/" + std::string(key) + ".png"; }

std::string sound_path(std::string_view key) {
  std::string base = Assets::dataFolder() + "sound/" + std::string(key);
  return file_exists(base + ".ogg") || !file_exists(base + ".wav") ? base + ".ogg" : base + ".wav";
}

// Long music streams as the single music track; the catalogue names it "bgm"
// (or "bgm_…" / "music…"), everything else is decoded whole as an effect.
bool is_music_key(std::string_view key) {
  return key == "bgm" || key.starts_with("bgm_") || key.starts_with("music");
}

float number_at(const nlohmann::json& array, size_t i, float fallback) {
  return i < array.size() && array[i].is_number() ? array[i].get<float>() : fallback;
}

// Reads <key>.json beside a PNG: pivot, 9-slice border and pixels per unit
// (unknown fields are ignored).
// A damaged file keeps the defaults and says which file and field.
void read_sprite_side_file(const std::string& png_path, DecodedSprite& out) {
  std::string path = png_path.substr(0, png_path.size() - 4) + ".json";
  if (!PackagedFileExists(path)) return;
  Result<std::string> text = ReadWholeFile(path);
  if (!text) {
    out.warnings.push_back(text.error() + "; using the default pivot and border");
    return;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    out.warnings.push_back(path + ": not a JSON object; using the default pivot and border");
    return;
  }
  if (j.contains("pivot")) {
    // In the file the pivot is in PNG pixels from the bottom-left corner (as
    // the art style sheet defines it); sprites keep it as a 0..1 fraction.
    const auto& p = j["pivot"];
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      out.pivot = {number_at(p, 0, 0) / static_cast<float>(std::max(1, out.image.width)),
                   number_at(p, 1, 0) / static_cast<float>(std::max(1, out.image.height))};
    else
      out.warnings.push_back(path + ": field \"pivot\" must be [x, y]");
  }
  if (j.contains("border")) {
    const auto& b = j["border"];
    if (b.is_array() && b.size() == 4)
      out.border = {number_at(b, 0, 0), number_at(b, 1, 0), number_at(b, 2, 0), number_at(b, 3, 0)};
    else
      out.warnings.push_back(path + ": field \"border\" must be [left, bottom, right, top]");
  }
  if (j.contains("pixelsPerUnit")) {
    const auto& ppu = j["pixelsPerUnit"];
    if (ppu.is_number() && ppu.get<float>() > 0)
      out.pixelsPerUnit = ppu.get<float>();
    else
      out.warnings.push_back(path + ": field \"pixelsPerUnit\" must be a positive number");
  }
}

// Runs on a worker. Anything it throws (out of memory on a huge picture) is
// a failed load of that one file, not the end of the process. Art that waits
// for its first draw is only measured: most headless runs never draw it. The
// detail to read art at was settled on the main thread when the load began.
Result<DecodedSprite> decode_sprite(const std::string& path, bool size_only, float art_detail) {
  try {
    DecodedSprite out;
    out.path = path;
    Result<ImageSize> size = ReadImageSize(path);
    if (!size) return size.error_only();
    out.size = *size;
    if (!size_only) {
      bool small = static_cast<int64_t>(size->width) * size->height <= Texture::kSmallArtPixels;
      Result<Bitmap> image = LoadImageFile(path, small ? 1.0f : art_detail);
      if (!image) return image.error_only();
      out.image = std::move(image).value();
    }
    read_sprite_side_file(path, out);
    return out;
  } catch (const std::exception& ex) {
    return Fail(path + ": cannot decode the picture (" + ex.what() + ")");
  } catch (...) {
    return Fail(path + ": cannot decode the picture");
  }
}

std::future<Result<DecodedSprite>> decode_in_background(const std::string& path) {
  auto promise = std::make_shared<std::promise<Result<DecodedSprite>>>();
  std::future<Result<DecodedSprite>> result = promise->get_future();
  bool size_only = Texture::artWaitsForFirstDraw();
  float scale = Texture::artDetail();
  RunInBackground([promise, path, size_only, scale] { promise->set_value(decode_sprite(path, size_only, scale)); });
  return result;
}

// Headless runs and scripted sessions (tests, scenario scripts) need a load
// to complete on exactly the next frame whatever the machine's speed, so they
// wait for the decode; a real window being played never stalls a frame on it
// and looks again next frame.
bool waits_for_decodes() {
  switch (assetsState().decode_waiting) {
    case Assets::DecodeWaiting::Wait:
      return true;
    case Assets::DecodeWaiting::LookAgain:
    case Assets::DecodeWaiting::Hold:
      return false;
    case Assets::DecodeWaiting::Auto:
      break;
  }
  const Platform& platform = Platform::Instance();
  return !platform.initialized() || platform.headless() || platform.scripted();
}

template <class T>
bool still_running(const std::future<T>& decoding) {
  if (!decoding.valid() || waits_for_decodes()) return false;
  if (assetsState().decode_waiting == Assets::DecodeWaiting::Hold) return true;
  return decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool decode_still_running(const SpriteLoad& load) { return still_running(load.decoding); }

// [sprites] ------------------------------------------------------------------

// The texture goes to the device at once and keeps no copy of the pixels; the
// file is read again only if the renderer is ever re-created.
std::shared_ptr<Sprite> make_sprite(const std::string& key, DecodedSprite d) {
  for (const std::string& w : d.warnings) log::warning("assets", w);
  std::string path = d.path;
  auto reload = [path](float scale) { return LoadImageFile(path, scale); };
  bool measured_only = d.image.rgba.empty();
  std::shared_ptr<Texture> texture = measured_only ? Texture::FromArtSize(d.size, reload)
                                                   : Texture::FromArt(d.size, std::move(d.image), reload);
  std::shared_ptr<Sprite> sprite = Sprite::FromTexture(std::move(texture), key);
  sprite->pivot = d.pivot;
  sprite->border = d.border;
  sprite->pixelsPerUnit = d.pixelsPerUnit;
  return sprite;
}

void finish_sprite(std::string key) {
  AssetsState& s = assetsState();
  auto it = s.sprite_loads.find(key);
  if (it == s.sprite_loads.end()) return;
  if (!s.sprites.count(key) && decode_still_running(it->second)) {
    it->second.timer = Timers::Delay(0, [key] { finish_sprite(key); });
    return;
  }
  SpriteLoad load = std::move(it->second);
  s.sprite_loads.erase(it);
  if (!s.sprites.count(key)) {
    std::shared_ptr<Sprite> sprite;
    if (load.decoding.valid()) {
      Result<DecodedSprite> decoded = load.decoding.get();
      if (decoded) {
        sprite = make_sprite(key, std::move(decoded).value());
      } else {
        log::error("assets", decoded.error());
      }
    }
    s.sprites[key] = sprite;
  }
  std::shared_ptr<Sprite> result = s.sprites[key];
  for (auto& cb : load.callbacks)
    if (cb) cb(result);
}

// [sounds] -------------------------------------------------------------------

// Effects shorter than this arrive decoded, ready to play the moment they are
// asked for; anything longer (the weather loops) decodes when first played.
constexpr double kDecodeAtLoadSeconds = 4;

// Runs on a worker: reads the file's header, and decodes a short effect.
DecodedSound probe_and_decode(const std::string& path, sound::MixFormat format) {
  DecodedSound out;
  out.length = sound::ProbeLength(path);
  if (out.length && format.rate > 0 && *out.length <= kDecodeAtLoadSeconds) out.pcm = sound::Decode(path, format);
  return out;
}

std::future<DecodedSound> decode_sound_in_background(const std::string& path) {
  // The device opens here, on the main thread, so the worker knows the format.
  // Without samples wanted (nothing can be heard) only the length is read.
  sound::MixFormat format = sound::wantsSamples() ? sound::mixFormat() : sound::MixFormat{};
  auto promise = std::make_shared<std::promise<DecodedSound>>();
  std::future<DecodedSound> result = promise->get_future();
  RunInBackground([promise, path, format] { promise->set_value(probe_and_decode(path, format)); });
  return result;
}

// Music streams from its file, which opens quickly on the main thread.
std::shared_ptr<AudioClip> load_music(const std::string& key, const std::string& path) {
  Result<sound::LoadedSound> loaded = sound::LoadMusic(path);
  auto clip = std::make_shared<AudioClip>();
  clip->key = key;
  clip->stream = true;
  if (!loaded) {
    if (!sound::EnsureOpen()) return clip;  // no device: silent but usable
    log::error("assets", loaded.error());
    return nullptr;
  }
  clip->data = loaded->data;
  clip->length = loaded->lengthSeconds;
  return clip;
}

std::shared_ptr<AudioClip> make_clip(const std::string& key, SoundLoad& load) {
  if (load.path.empty()) return nullptr;  // missing, already logged
  if (!load.decoding.valid()) return load_music(key, load.path);
  DecodedSound decoded = load.decoding.get();
  if (!decoded.length) {
    // The file is there but does not read: damaged, so say which one.
    log::error("assets", decoded.length.error());
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->key = key;
  clip->length = *decoded.length;
  if (!decoded.pcm) {
    if (sound::wantsSamples()) clip->decode_path = load.path;
    return clip;
  }
  if (!*decoded.pcm) {
    log::error("assets", decoded.pcm->error());
    return nullptr;
  }
  Result<std::shared_ptr<sound::SoundData>> made = sound::FromPcm(std::move(**decoded.pcm));
  if (made) clip->data = std::move(*made);
  else log::error("assets", load.path + ": " + made.error());
  return clip;
}

void finish_sound(std::string key) {
  AssetsState& s = assetsState();
  auto it = s.sound_loads.find(key);
  if (it == s.sound_loads.end()) return;
  if (!s.sounds.count(key) && still_running(it->second.decoding)) {
    it->second.timer = Timers::Delay(0, [key] { finish_sound(key); });
    return;
  }
  SoundLoad load = std::move(it->second);
  s.sound_loads.erase(it);
  if (!s.sounds.count(key)) s.sounds[key] = make_clip(key, load);
  std::shared_ptr<AudioClip> result = s.sounds[key];
  for (auto& cb : load.callbacks)
    if (cb) cb(result);
}

// Every request makes sure its load has a completion scheduled.
template <class Load>
void schedule(Load& load, std::function<void()> finish) {
  if (load.timer && Routines::IsRunning(load.timer)) return;
  load.timer = Timers::Delay(0, std::move(finish));
}

}  // namespace

void Assets::SetDataFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  assetsState().data_folder = std::move(folder);
}

std::string Assets::dataFolder() {
  if (!assetsState().data_folder.empty()) return assetsState().data_folder;
  return Platform::Instance().DataFolder();
}

void Assets::LoadSprite(std::string_view key, SpriteCallback callback) {
  if (refused_while_tearing_down("sprite", key)) return;
  note_request(key);
  AssetsState& s = assetsState();
  std::string k(key);
  auto [it, fresh] = s.sprite_loads.try_emplace(k);
  SpriteLoad& load = it->second;
  load.callbacks.push_back(std::move(callback));
  if (fresh && !s.sprites.count(k)) {
    std::string path = sprite_path(k);
    auto orphan = s.orphan_decodes.find(k);
    if (orphan != s.orphan_decodes.end()) {
      load.decoding = std::move(orphan->second);
      s.orphan_decodes.erase(orphan);
    } else if (key_is_safe(k) && file_exists(path)) {
      load.decoding = decode_in_background(path);
    } else {
      log_missing_once("sprite", k, path);
    }
  }
  schedule(load, [k] { finish_sprite(k); });
}

void Assets::LoadSound(std::string_view key, SoundCallback callback) {
  if (refused_while_tearing_down("sound", key)) return;
  note_request(key);
  AssetsState& s = assetsState();
  std::string k(key);
  auto [it, fresh] = s.sound_loads.try_emplace(k);
  SoundLoad& load = it->second;
  load.callbacks.push_back(std::move(callback));
  if (fresh && !s.sounds.count(k)) {
    std::string path = sound_path(k);
    if (!key_is_safe(k) || !file_exists(path)) {
      log_missing_once("sound", k, path);
    } else {
      load.path = path;
      if (!is_music_key(k)) load.decoding = decode_sound_in_background(path);
    }
  }
  schedule(load, [k] { finish_sound(k); });
}

// [templates] ----------------------------------------------------------------

void Assets::LoadTemplate(std::string_view key, TemplateCallback callback) {
  if (refused_while_tearing_down("template", key)) return;
  note_request(key);
  AssetsState& s = assetsState();
  std::string k(key);
  if (!Templates::Has(k)) {
    log_missing_once("template", k, "no builder registered");
    s.template_waits++;
    Timers::Delay(0, [callback] {
      if (assetsState().template_waits) assetsState().template_waits--;
      if (callback) callback(false);
    });
    return;
  }
  // Everything the template needs loads first; it is done when the last one is.
  std::vector<std::string> needed;
  for (const std::string& dep : Templates::NeededAssets(k))
    if (!s.templates_loading.count(dep)) needed.push_back(dep);  // a cycle is not waited for
  auto remaining = std::make_shared<size_t>(needed.size() + 1);
  s.template_waits++;
  s.templates_loading.insert(k);
  auto one_done = [remaining, callback, k] {
    if (--*remaining > 0) return;
    if (assetsState().template_waits) assetsState().template_waits--;
    assetsState().templates_loading.erase(k);
    if (callback) callback(true);
  };
  s.requests_for_needs++;
  for (const std::string& dep : needed) {
    if (Templates::Has(dep))
      LoadTemplate(dep, [one_done](bool) { one_done(); });
    else if (file_exists(sprite_path(dep)))
      LoadSprite(dep, [one_done](const std::shared_ptr<Sprite>&) { one_done(); });
    else if (file_exists(sound_path(dep)))
      LoadSound(dep, [one_done](const std::shared_ptr<AudioClip>&) { one_done(); });
    else {
      log_missing_once("asset", dep, "needed by template \"" + k + "\"");
      one_done();
    }
  }
  s.requests_for_needs--;
  // The template's own step keeps even a template with no needs to a later frame.
  Timers::Delay(0, one_done);
}

std::shared_ptr<Sprite> Assets::GetSprite(std::string_view key) {
  note_request(key);  // a builder that looks a picture up needs it as much as one that loads it
  auto it = assetsState().sprites.find(key);
  return it == assetsState().sprites.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> Assets::GetSound(std::string_view key) {
  auto it = assetsState().sounds.find(key);
  return it == assetsState().sounds.end() ? nullptr : it->second;
}

bool Assets::Exists(AssetKind kind, std::string_view key) {
  switch (kind) {
    case AssetKind::Sprite:
      return key_is_safe(key) && file_exists(sprite_path(key));
    case AssetKind::Sound:
      return key_is_safe(key) && file_exists(sound_path(key));
    case AssetKind::Template:
      return Templates::Has(key);
  }
  return false;
}

void Assets::SetDecodeWaiting(DecodeWaiting mode) { assetsState().decode_waiting = mode; }

size_t Assets::pendingCount() {
  const AssetsState& s = assetsState();
  return s.sprite_loads.size() + s.sound_loads.size() + s.template_waits;
}

void Assets::Clear() {
  AssetsState& s = assetsState();
  for (auto& [key, load] : s.sprite_loads) {
    Routines::Stop(load.timer);
    if (load.decoding.valid()) load.decoding.wait();
  }
  for (auto& [key, load] : s.sound_loads) {
    Routines::Stop(load.timer);
    if (load.decoding.valid()) load.decoding.wait();
  }
  for (auto& [key, decoding] : s.orphan_decodes) decoding.wait();
  std::string folder = s.data_folder;
  s = AssetsState{};
  s.data_folder = std::move(folder);
}

}  // namespace vt
