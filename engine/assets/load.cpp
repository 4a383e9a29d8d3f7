// The awaitable loads (see load.h): each starts the loader's own load and
// fills the shared box from its callback.
//
// Depends on: load.h, assets.h.
#include "engine/assets/load.h"

namespace vt::assets {
namespace {

template <class T>
using Box = typename LoadAwaiter<T>::Box;

void StartSprite(const std::string& key, const std::shared_ptr<Box<std::shared_ptr<Sprite>>>& box) {
  Assets::LoadSprite(key, [box](std::shared_ptr<Sprite> sprite) {
    box->value = std::move(sprite);
    box->done = true;
  });
}

void StartSound(const std::string& key, const std::shared_ptr<Box<std::shared_ptr<AudioClip>>>& box) {
  Assets::LoadSound(key, [box](std::shared_ptr<AudioClip> clip) {
    box->value = std::move(clip);
    box->done = true;
  });
}

void StartTemplate(const std::string& key, const std::shared_ptr<Box<bool>>& box) {
  Assets::LoadTemplate(key, [box](bool found) {
    box->value = found;
    box->done = true;
  });
}

void StartSpriteAsBool(const std::string& key, const std::shared_ptr<Box<bool>>& box) {
  Assets::LoadSprite(key, [box](const std::shared_ptr<Sprite>& sprite) {
    box->value = sprite != nullptr;
    box->done = true;
  });
}

void StartSoundAsBool(const std::string& key, const std::shared_ptr<Box<bool>>& box) {
  Assets::LoadSound(key, [box](const std::shared_ptr<AudioClip>& clip) {
    box->value = clip != nullptr;
    box->done = true;
  });
}

// One routine phase, as a routine of its own: started after the loads it
// waits for, it is stepped after their completion timers in that phase.
Routine OnePhase() { co_await NextFrame(); }

}  // namespace

// A fresh OnePhase each round keeps the test behind a load that had to look
// again (a decode still running reschedules its completion at the list's end).
Routine WaitForLoads(std::function<bool()> done) {
  while (!done()) co_await OnePhase();
}

LoadAwaiter<std::shared_ptr<Sprite>> LoadSprite(std::string_view key) { return {std::string(key), StartSprite}; }

LoadAwaiter<std::shared_ptr<AudioClip>> LoadSound(std::string_view key) { return {std::string(key), StartSound}; }

LoadAwaiter<bool> LoadTemplate(std::string_view key) { return {std::string(key), StartTemplate}; }

LoadAwaiter<bool> Load(AssetKind kind, std::string_view key) {
  switch (kind) {
    case AssetKind::Sprite:
      return {std::string(key), StartSpriteAsBool};
    case AssetKind::Sound:
      return {std::string(key), StartSoundAsBool};
    case AssetKind::Template:
      break;
  }
  return {std::string(key), StartTemplate};
}

}  // namespace vt::assets
