// Loading by key: sprites, sound clips and object templates. Keys are base
// names; the catalogue maps them to cooked files under the data folder:
//   sprites    <data>/art/<key>.png, with an optional <key>.json beside it:
//              {"border": [l, b, r, t], "pivot": [x, y], "pixelsPerUnit": 100},
//              border and pivot in PNG pixels, the pivot from the bottom-left
//              corner (data/art/README.md); all optional, the pivot defaults
//              to the centre
//   sounds     <data>/sound/<key>.ogg (or .wav)
//   templates  a builder registered with vt::Templates, plus the keys it needs
//
// Loading is asynchronous and always completes on a later frame, in the
// routine phase of the next frame (PNGs and short sounds decode on a worker
// thread in the meantime; textures and playable sounds are made on the main
// thread). Sounds longer than a few seconds (the weather loops) arrive with
// their length only and decode on a worker when first played (AudioClip). A key that has
// no file answers none (nullptr, or false for a template) and is logged once.
// Loaded assets are cached for the process; a cached key still completes on
// the next frame, so callers see one behaviour.
//
// The pending loads ride on vt::Timers, so they do not advance while the game
// clock is paused, and World::Reset drops them (Clear forgets the rest).
//
// Depends on: engine/render/sprite.h, engine/audio/audio.h,
// engine/scene/templates.h, engine/time/routines.h, engine/platform.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"

namespace vt {

enum class AssetKind { Sprite, Sound, Template };

class Assets {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<Sprite>)>;
  using SoundCallback = std::function<void(std::shared_ptr<AudioClip>)>;
  // true when the template exists and everything it needs was loaded (keys it
  // needs that are missing are logged, and the template still answers true).
  using TemplateCallback = std::function<void(bool found)>;

  // Where the cooked files are; by default the platform's data folder.
  static void SetDataFolder(std::string folder);
  static std::string dataFolder();

  static void LoadSprite(std::string_view key, SpriteCallback callback);
  static void LoadSound(std::string_view key, SoundCallback callback);
  static void LoadTemplate(std::string_view key, TemplateCallback callback);

  // Synchronous lookups of what is already loaded; nullptr otherwise. They
  // never start a load. A template builder's sprite lookups count among what
  // it asks for (templates.h), as its loads do.
  static std::shared_ptr<Sprite> GetSprite(std::string_view key);
  static std::shared_ptr<AudioClip> GetSound(std::string_view key);

  // What a key names on disk, without loading it (nullopt-like: false).
  static bool Exists(AssetKind kind, std::string_view key);
  // How a sprite load treats its decode still running on the worker when its
  // frame comes (a test switch):
  //   Auto       Wait headless or with no platform open, LookAgain in a window
  //   Wait       waits for it, so a load completes on exactly the next frame
  //              whatever the machine's speed (tests, scripted runs)
  //   LookAgain  never stalls the frame: the load finishes in the first frame
  //              its decode is done, so loads may finish out of order, as
  //              they do in a real window
  //   Hold       as LookAgain, with every decode counted as still running
  //              until the switch changes, so a test picks the order
  // Clear() sets it back to Auto.
  enum class DecodeWaiting { Auto, Wait, LookAgain, Hold };
  static void SetDecodeWaiting(DecodeWaiting mode);

  // Loads still waiting for their frame.
  static size_t pendingCount();
  // Forgets the cache and every pending load (tests, returning to the menu
  // keeps it).
  static void Clear();
};

}  // namespace vt
