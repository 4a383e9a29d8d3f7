// Object templates: a named builder that makes an object tree, plus the asset
// keys the tree needs. The asset loader loads those keys before it reports the
// template as loaded; GameObject::Instantiate then calls the builder.
//
// While a builder runs, every asset key it asks the loader for (and every
// template it builds inside) is recorded against its template, so a check can
// compare what a builder loads with the keys its template declares.
//
// Depends on: game_object.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace vt {

class Templates {
 public:
  // Makes the tree under parent (nullptr: as a root) and returns its top object.
  using Builder = std::function<GameObject*(GameObject* parent)>;

  // Registers (or replaces, with a debug note) the builder for key.
  static void Register(std::string key, Builder builder, std::vector<std::string> neededAssetKeys = {});
  static bool Has(std::string_view key);
  // The asset keys the template needs; empty for an unknown key.
  static const std::vector<std::string>& NeededAssets(std::string_view key);
  // Builds the tree; nullptr (and an error naming the key) when the key is unknown
  // or the builder made nothing.
  static GameObject* Build(std::string_view key, GameObject* parent);
  // The loader tells every key it is asked for; recorded against the
  // template being built, if any.
  static void NoteAssetRequest(std::string_view assetKey);
  // The keys the template's builds asked for so far, sorted.
  static std::vector<std::string> RequestedAssets(std::string_view key);
  // Builds the template under parent and answers the keys its builder asked
  // for that its declared list lacks (empty: the list is complete). The tree
  // built is destroyed again (at the end of the frame).
  static std::vector<std::string> UndeclaredAssets(std::string_view key, GameObject& parent);
  // Every registered key, sorted (for tools and checks).
  static std::vector<std::string> Keys();
  // Forgets every template (tests).
  static void Clear();
};

}  // namespace vt
