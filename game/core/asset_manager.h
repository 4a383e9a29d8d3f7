// The game's one way to obtain assets by key: object templates, sprites and
// sound clips, each loaded once through the engine's loader (vt::Assets) and
// kept in a cache for the rest of the process.
//
// Rules callers rely on:
// - GetObjectAsync is a routine: co_await it, or start it and go on. A key that
//   is already cached is answered in the routine's first step, without waiting
//   for a frame; otherwise the routine is checked each frame after the loader
//   has completed that frame's loads, so it goes on in the same routine phase
//   its load reports in: one frame per load, not two.
// - GetObjectsAsync loads several keys of one kind together: every uncached
//   key is requested at once, in the order given (a repeated key once), and
//   the routine goes on when the last has reported; the results enter the
//   cache in the order given. A loading step that needs a list of assets
//   (a tag's panels, the weather icons) waits one load's time, not one per key.
// - A failed load is cached as an empty entry, so later requests get none at
//   once and never retry.
// - Two requests for the same uncached key may run side by side; both load,
//   the first to finish is cached and both callbacks receive that entry.
// - GetObject never starts a load. A key that was never loaded logs
//   "Resource not loaded:" and the key; a cached entry of another kind, or an
//   empty one, answers none quietly.
// - The "asset" of a template key is the template's readiness: what creating it
//   needs has been loaded. Instantiate builds a cached template.
//
// Depends on: engine/assets/assets.h, engine/scene/templates.h,
// engine/assets/load.h (the waiting), engine/time/routines.h, engine/core/log.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/assets/load.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/time/routines.h"

// A template whose needed assets are loaded, ready to be built.
struct ObjectTemplate {
  std::string key;
  // Builds the tree under parent (nullptr: as a root); nullptr when the builder
  // made nothing (the engine logs that).
  vt::GameObject* Instantiate(vt::GameObject* parent = nullptr) const;
};

class AssetManager {
 public:
  // One cache entry: empty (a failed load) or one asset of one kind.
  using Asset = std::variant<std::monostate, std::shared_ptr<vt::Sprite>, std::shared_ptr<vt::AudioClip>,
                             std::shared_ptr<ObjectTemplate>>;
  template <class T>
  using Callback = std::function<void(std::shared_ptr<T>)>;

  static AssetManager& Instance();

  // Forgets every cached entry. The first step of the base loading sequence.
  void Init();

  // T is vt::Sprite, vt::AudioClip or ObjectTemplate.
  template <class T>
  vt::Routine GetObjectAsync(std::string key, Callback<T> callback = nullptr);

  // T as above. Answers nothing per key: look the entries up when it is done.
  template <class T>
  vt::Routine GetObjectsAsync(std::vector<std::string> keys);

  template <class T>
  std::shared_ptr<T> GetObject(std::string_view key) const;
  // The same lookup for any kind; nullptr when the key was never loaded.
  const Asset* GetObject(std::string_view key) const;

  // Builds the cached template under parent. A template that was never loaded
  // logs "Resource not loaded:" like any other lookup and answers nullptr.
  vt::GameObject* Instantiate(std::string_view key, vt::GameObject* parent = nullptr) const;

  bool IsCached(std::string_view key) const { return loaded_assets.find(key) != loaded_assets.end(); }

  // Every asset loaded so far, by key; an entry may be empty.
  std::map<std::string, Asset, std::less<>> loaded_assets;

 private:
  AssetManager() = default;

  // What one load reports; shared with the loader's callback so that a routine
  // stopped mid-load leaves nothing dangling.
  struct Pending {
    bool done = false;
    Asset result;
  };
  template <class T>
  static void StartLoad(const std::string& key, std::shared_ptr<Pending> pending);
  template <class T>
  static std::shared_ptr<T> As(const Asset& entry);
};

// ---------------------------------------------------------------------------
// Template members (the kinds are few and known, so they live here).

// One loader per kind, in asset_manager.cpp.
template <>
void AssetManager::StartLoad<vt::Sprite>(const std::string& key, std::shared_ptr<Pending> pending);
template <>
void AssetManager::StartLoad<vt::AudioClip>(const std::string& key, std::shared_ptr<Pending> pending);
template <>
void AssetManager::StartLoad<ObjectTemplate>(const std::string& key, std::shared_ptr<Pending> pending);

template <class T>
std::shared_ptr<T> AssetManager::As(const Asset& entry) {
  if (const auto* held = std::get_if<std::shared_ptr<T>>(&entry)) return *held;
  return nullptr;
}

template <class T>
vt::Routine AssetManager::GetObjectAsync(std::string key, Callback<T> callback) {
  if (!IsCached(key)) {
    auto pending = std::make_shared<Pending>();
    StartLoad<T>(key, pending);
    // The frame's own `pending` keeps it alive while waiting; the condition
    // captures a plain pointer so the waiting holds nothing that needs freeing.
    Pending* state = pending.get();
    co_await vt::assets::WaitForLoads([state] { return state->done; });
    // Another request for the same key may have finished first; its entry stays.
    if (!IsCached(key)) loaded_assets.emplace(key, pending->result);
  }
  if (callback) callback(As<T>(loaded_assets.find(key)->second));
}

template <class T>
vt::Routine AssetManager::GetObjectsAsync(std::vector<std::string> keys) {
  std::vector<std::pair<std::string, std::shared_ptr<Pending>>> loads;
  for (const std::string& key : keys) {
    if (IsCached(key)) continue;
    bool asked = false;
    for (const auto& load : loads) asked = asked || load.first == key;
    if (asked) continue;
    loads.emplace_back(key, std::make_shared<Pending>());
    StartLoad<T>(key, loads.back().second);
  }
  if (loads.empty()) co_return;
  co_await vt::assets::WaitForLoads([&loads] {
    for (const auto& load : loads)
      if (!load.second->done) return false;
    return true;
  });
  // Another request may have cached a key first; its entry stays.
  for (const auto& [key, pending] : loads)
    if (!IsCached(key)) loaded_assets.emplace(key, pending->result);
}

template <class T>
std::shared_ptr<T> AssetManager::GetObject(std::string_view key) const {
  const Asset* entry = GetObject(key);
  return entry ? As<T>(*entry) : nullptr;
}
