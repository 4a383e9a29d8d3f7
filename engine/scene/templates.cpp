// The template registry: builders by key and the asset keys each needs.
//
// Depends on: templates.h, engine/core/log.h.
#include "engine/scene/templates.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.h"

namespace vt {

namespace {

struct TemplateEntry {
  Templates::Builder builder;
  std::vector<std::string> assets;
  std::set<std::string> requested;  // by its builds so far
};

// The templates being built, innermost last (a builder may build another).
std::vector<std::string>& Building() {
  static std::vector<std::string> stack;
  return stack;
}

// std::less<> lets string_view keys find entries without a copy.
std::map<std::string, TemplateEntry, std::less<>>& TemplateRegistry() {
  static std::map<std::string, TemplateEntry, std::less<>> registry;
  return registry;
}

}  // namespace

void Templates::Register(std::string key, Builder builder, std::vector<std::string> neededAssetKeys) {
  auto& reg = TemplateRegistry();
  if (reg.count(key)) log::debug("scene", "template '" + key + "' registered again; the new builder wins");
  reg[std::move(key)] = TemplateEntry{std::move(builder), std::move(neededAssetKeys)};
}

bool Templates::Has(std::string_view key) { return TemplateRegistry().find(key) != TemplateRegistry().end(); }

const std::vector<std::string>& Templates::NeededAssets(std::string_view key) {
  static const std::vector<std::string> none;
  auto it = TemplateRegistry().find(key);
  return it == TemplateRegistry().end() ? none : it->second.assets;
}

GameObject* Templates::Build(std::string_view key, GameObject* parent) {
  auto it = TemplateRegistry().find(key);
  if (it == TemplateRegistry().end() || !it->second.builder) {
    log::error("scene", "no object template named '" + std::string(key) + "'");
    return nullptr;
  }
  // Copy the builder: a builder may register templates and so change the map.
  Builder builder = it->second.builder;
  // A template built inside another is one of the outer template's needs.
  NoteAssetRequest(key);
  struct Recording {
    explicit Recording(std::string_view k) { Building().emplace_back(k); }
    ~Recording() { Building().pop_back(); }  // also when the builder throws
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
  } recording(key);
  GameObject* obj = builder(parent);
  if (!obj) log::error("scene", "object template '" + std::string(key) + "' built nothing");
  return obj;
}

void Templates::NoteAssetRequest(std::string_view assetKey) {
  if (Building().empty()) return;
  auto it = TemplateRegistry().find(Building().back());
  if (it != TemplateRegistry().end()) it->second.requested.emplace(assetKey);
}

std::vector<std::string> Templates::RequestedAssets(std::string_view key) {
  auto it = TemplateRegistry().find(key);
  if (it == TemplateRegistry().end()) return {};
  return {it->second.requested.begin(), it->second.requested.end()};
}

std::vector<std::string> Templates::UndeclaredAssets(std::string_view key, GameObject& parent) {
  if (GameObject* built = Build(key, &parent)) GameObject::Destroy(*built);
  std::vector<std::string> missing;
  const std::vector<std::string>& declared = NeededAssets(key);
  for (const std::string& asked : RequestedAssets(key))
    if (std::find(declared.begin(), declared.end(), asked) == declared.end()) missing.push_back(asked);
  return missing;
}

std::vector<std::string> Templates::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : TemplateRegistry()) keys.push_back(key);
  return keys;
}

void Templates::Clear() { TemplateRegistry().clear(); }

}  // namespace vt
