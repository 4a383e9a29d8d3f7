// Reused list entries (see list.h).
//
// Depends on: list.h, engine/core/log.h.
#include "engine/ui/list.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vt::ui {
namespace {

// Returns a copy in sibling order, so a maker or fill that changes the content's children doesn't
// disturb a loop over the result.
std::vector<GameObject*> LiveChildren(const GameObject& content) {
  std::vector<GameObject*> out;
  for (GameObject* child : content.children())
    if (!child->destroyed()) out.push_back(child);
  return out;
}

}  // namespace

void List::SetCount(size_t count, const Make& make, const Fill& fill) {
  std::vector<GameObject*> entries = LiveChildren(*content_);
  // With 2 entries and a count of 5, this makes entries 2, 3 and 4; the size before each push is
  // the new entry's index.
  while (entries.size() < count) {
    // Returns before any entry is toggled or filled, so the list keeps showing what it had.
    if (!make) {
      log::error("ui", content_->path() + ": the list needs a maker for entry " + std::to_string(entries.size()));
      return;
    }
    GameObject& made = make(*content_);
    if (made.parent() != content_) made.SetParent(content_);
    // The maker may have left the new entry anywhere among its siblings.
    made.SetAsLastSibling();
    made.setName(std::to_string(entries.size()));
    entries.push_back(&made);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    GameObject& entry = *entries[i];
    bool shown = i < count;
    if (entry.activeSelf() != shown) entry.SetActive(shown);
    // Runs after activation, so fill works on an active entry; an empty fill only shows and hides.
    if (shown && fill) fill(entry, static_cast<int>(i));
  }
}

int List::count() const {
  int n = 0;
  for (GameObject* child : LiveChildren(*content_))
    if (child->activeSelf()) ++n;
  return n;
}

// An entry kept but hidden counts as absent: after SetCount(2) on five entries, At(3) is nullptr.
GameObject* List::At(int index) const {
  std::vector<GameObject*> entries = LiveChildren(*content_);
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  GameObject* entry = entries[static_cast<size_t>(index)];
  return entry->activeSelf() ? entry : nullptr;
}

}  // namespace vt::ui
