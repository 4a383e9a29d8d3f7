// Lists that reuse their entries: a bag, a shop shelf, a summary shown again
// with other contents keeps the entries it already built and only fills them
// anew, instead of destroying and rebuilding the tree on every opening.
//
//   ui::ListOf(content).SetCount(goods.size(),
//       [](GameObject& content) -> GameObject& { return MakeGoodsItem(content); },
//       [&](GameObject& entry, int i) { FillGoodsItem(entry, goods[i]); });
//
// Rules:
// - The content's live children are the entries, in sibling order; keep
//   nothing else in it.
// - SetCount(n) keeps the first n entries (making the missing ones with make),
//   activates them and calls fill on each, index 0 first; entries past n are
//   deactivated, kept for a later, longer list. So "content/0" … "content/n-1"
//   always name the shown entries, and nothing is destroyed, so an index path
//   never meets an entry that is on its way out.
// - make builds one entry under the content and answers it; it is called only
//   for entries that do not exist yet. The list names each new entry by its
//   index ("0", "1", …), so dumps and the driver's messages name entries the
//   way scripts do. fill runs for every shown entry.
//
// Depends on: engine/scene/game_object.h.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/scene/game_object.h"

namespace vt::ui {

class List {
 public:
  using Make = std::function<GameObject&(GameObject& content)>;
  using Fill = std::function<void(GameObject& entry, int index)>;

  explicit List(GameObject& content) : content_(&content) {}

  void SetCount(size_t count, const Make& make, const Fill& fill);
  // Shown entries (active ones at the front).
  int count() const;
  // The shown entry at index, or nullptr.
  GameObject* At(int index) const;

 private:
  GameObject* content_;  // only for the length of the statement that made the List
};

inline List ListOf(GameObject& content) { return List(content); }

}  // namespace vt::ui
