// The asset cache over the engine's loader. See asset_manager.h.
#include "game/core/asset_manager.h"

#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/templates.h"

// Starts the engine's loads and answers lookups from the map their results end in. Each StartLoad
// gives the loader a callback that fills a shared Pending; the waiting routine sees done and
// copies the result into loaded_assets, which GetObject and Instantiate read. A cached template
// holds only its key, so building it goes back to the engine with that key.
vt::GameObject* ObjectTemplate::Instantiate(vt::GameObject* parent) const {
  return vt::GameObject::Instantiate(key, parent);
}

AssetManager& AssetManager::Instance() {
  static AssetManager instance;
  return instance;
}

void AssetManager::Init() { loaded_assets.clear(); }

const AssetManager::Asset* AssetManager::GetObject(std::string_view key) const {
  auto it = loaded_assets.find(key);
  if (it == loaded_assets.end()) {
    vt::log::error("AssetManager", "Resource not loaded:" + std::string(key));
    return nullptr;
  }
  return &it->second;
}

vt::GameObject* AssetManager::Instantiate(std::string_view key, vt::GameObject* parent) const {
  std::shared_ptr<ObjectTemplate> found = GetObject<ObjectTemplate>(key);
  return found ? found->Instantiate(parent) : nullptr;
}

template <>
void AssetManager::StartLoad<vt::Sprite>(const std::string& key, std::shared_ptr<Pending> pending) {
  vt::Assets::LoadSprite(key, [pending](std::shared_ptr<vt::Sprite> sprite) {
    if (sprite) pending->result = std::move(sprite);
    // Set on failure too, or the waiting routine would never go on; result then stays monostate.
    pending->done = true;
  });
}

template <>
void AssetManager::StartLoad<vt::AudioClip>(const std::string& key, std::shared_ptr<Pending> pending) {
  vt::Assets::LoadSound(key, [pending](std::shared_ptr<vt::AudioClip> clip) {
    if (clip) pending->result = std::move(clip);
    pending->done = true;
  });
}

template <>
void AssetManager::StartLoad<ObjectTemplate>(const std::string& key, std::shared_ptr<Pending> pending) {
  // The key is copied because the caller's string may be gone when the load reports.
  vt::Assets::LoadTemplate(key, [pending, key](bool found) {
    if (found) pending->result = std::make_shared<ObjectTemplate>(ObjectTemplate{key});
    pending->done = true;
  });
}
