// The World: object ownership, the world-wide component order, the update
// phases and the end-of-frame destruction.
//
// Pending destructions are kept by id, not by pointer: a child destroyed before
// its parent in the same frame is freed with the parent, and its own entry then
// simply finds nothing.
//
// Depends on: world.h, engine/time/routines.h, engine/tween/tween.h, engine/core/log.h.
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"

namespace vt {

// Never destroyed: at process exit, components' destructors would otherwise
// run after other singletons they may still refer to are gone.
World& World::Instance() {
  static World* world = new World();
  return *world;
}

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, GameObject* parent) {
  uint64_t id = next_id_++;
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), id));
  GameObject& obj = *owned;
  objects_.emplace(id, std::move(owned));
  obj.parent_ = parent;
  if (!parent) {
    roots_.push_back(&obj);
    return obj;
  }
  parent->children_.push_back(&obj);
  obj.active_in_hierarchy_ = parent->active_in_hierarchy_;
  // A child made under a parent that is already on its way out goes with it.
  if (parent->destroyed_) {
    obj.destroyed_ = true;
    pending_destroy_.push_back(id);
  }
  return obj;
}

GameObject* World::Find(uint64_t id) const {
  if (id == 0) return nullptr;
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

GameObject* World::FindRoot(std::string_view name) const {
  for (GameObject* root : roots_) {
    if (!root->destroyed() && root->name() == name) return root;
  }
  return nullptr;
}

GameObject* World::FindByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (head.empty()) return nullptr;
  for (GameObject* root : roots_) {
    if (root->destroyed() || root->name() != head) continue;
    if (GameObject* found = root->Find(rest)) return found;
  }
  return nullptr;
}

void World::RemoveRoot(GameObject* obj) { std::erase(roots_, obj); }

void World::HookList::Add(Component* c, uint32_t Component::*slot) {
  c->*slot = static_cast<uint32_t>(items.size());
  items.push_back(c);
}

void World::HookList::Remove(Component* c, uint32_t Component::*slot) {
  uint32_t at = c->*slot;
  c->*slot = Component::kNoSlot;
  if (at >= items.size() || items[at] != c) return;
  items[at] = nullptr;
  ++removed;
}

void World::HookList::Compact(uint32_t Component::*slot) {
  if (removed == 0) return;
  std::erase(items, nullptr);
  for (size_t i = 0; i < items.size(); ++i) items[i]->*slot = static_cast<uint32_t>(i);
  removed = 0;
}

void World::HookList::Clear() {
  items.clear();
  removed = 0;
}

void World::Register(Component* component) {
  const uint8_t hooks = component->hooks_;
  if (hooks == 0) return;
  // Update and LateUpdate wait for Start, so a component with either one
  // goes through the start list even without a Start of its own.
  starting_.Add(component, &Component::start_slot_);
  if (hooks & kHookUpdate) updating_.Add(component, &Component::update_slot_);
  if (hooks & kHookLateUpdate) late_updating_.Add(component, &Component::late_slot_);
}

void World::Unregister(Component* component) {
  starting_.Remove(component, &Component::start_slot_);
  updating_.Remove(component, &Component::update_slot_);
  late_updating_.Remove(component, &Component::late_slot_);
}

// ---------------------------------------------------------------------------
// Update phases
// ---------------------------------------------------------------------------

// A behaviour that throws loses only the rest of that one hook: the error is
// logged with the object's path and the frame goes on for everyone else, as a
// player would rather see one broken widget than a crash.
template <class Hook>
static void Guarded(Component& c, const char* hook, Hook&& call) {
  try {
    call();
  } catch (const std::exception& ex) {
    log::error("scene", std::string(hook) + " of a component on '" + c.gameObject().path() + "' threw: " + ex.what());
  } catch (...) {
    log::error("scene", std::string(hook) + " of a component on '" + c.gameObject().path() + "' threw");
  }
}

// Components added while this runs (by a Start or an Update) wait for the next
// frame: only those present when the phase began take part. Both lists keep
// creation order, so Start and Update run in the same order as if every
// component were walked.
void World::Update() {
  const size_t starting = starting_.items.size();
  const size_t updating = updating_.items.size();
  for (size_t i = 0; i < starting; ++i) {
    Component* c = starting_.items[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    starting_.Remove(c, &Component::start_slot_);
    if (c->hooks_ & kHookStart) Guarded(*c, "Start", [c] { c->Start(); });
  }
  for (size_t i = 0; i < updating; ++i) {
    Component* c = updating_.items[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Guarded(*c, "Update", [c] { c->Update(); });
  }
}

void World::LateUpdate() {
  const size_t n = late_updating_.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = late_updating_.items[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
  }
}

// ---------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------

static void MarkSubtree(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (GameObject* child : obj.children()) MarkSubtree(*child, out);
}

void World::MarkDestroyed(GameObject& obj) {
  if (obj.destroyed_) return;
  std::vector<GameObject*> subtree;
  MarkSubtree(obj, subtree);
  for (GameObject* o : subtree) {
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    ++o->deactivations_;
  }
  pending_destroy_.push_back(obj.id_);
}

// OnDisable then OnDestroy for each object, parent before children. Only
// components that were awoken get OnDestroy: an object that was never active
// never started anything to clean up. Hooks are walked by index because a hook
// may add a component (which is then simply freed with the rest).
void World::DestroyNow(GameObject& obj) {
  std::vector<GameObject*> subtree;
  MarkSubtree(obj, subtree);
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->enable_called_) continue;
      c->enable_called_ = false;
      c->OnDisable();
    }
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Hooks may have moved objects around; free what is below obj now.
  subtree.clear();
  MarkSubtree(obj, subtree);
  obj.DetachFromParent();
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) Unregister(c.get());
  }
  for (GameObject* o : subtree) objects_.erase(o->id_);
}

void World::CompactComponents() {
  starting_.Compact(&Component::start_slot_);
  updating_.Compact(&Component::update_slot_);
  late_updating_.Compact(&Component::late_slot_);
}

void World::DestroyBatch(std::vector<uint64_t>& ids) {
  std::vector<uint64_t> batch;
  batch.swap(ids);
  for (uint64_t id : batch) {
    if (GameObject* obj = Find(id)) DestroyNow(*obj);
  }
}

void World::FlushDestroyed() {
  if (flushing_) return;
  flushing_ = true;
  // OnDestroy hooks may destroy more objects; those go in the same flush. The
  // objects of a Reset go first, with new work refused while their hooks run.
  while (!pending_destroy_.empty() || !reset_batch_.empty()) {
    tearing_down_ = !reset_batch_.empty();
    DestroyBatch(reset_batch_);
    tearing_down_ = false;
    DestroyBatch(pending_destroy_);
  }
  flushing_ = false;
  CompactComponents();
}

void World::TearDownAll() {
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) MarkDestroyed(*root);
  FlushDestroyed();
  // Anything a hook made during the teardown goes too, without hooks.
  roots_.clear();
  pending_destroy_.clear();
  starting_.Clear();
  updating_.Clear();
  late_updating_.Clear();
  objects_.clear();
}

void World::Reset() {
  World& w = Instance();
  if (w.in_frame_ || w.flushing_) {
    std::vector<GameObject*> roots = w.roots_;
    for (GameObject* root : roots) {
      w.MarkDestroyed(*root);
      w.reset_batch_.push_back(root->id_);
    }
  } else {
    w.TearDownAll();
  }
  Routines::Clear();
  Tweens::Clear();
  // A copy: a hook may register or remove hooks.
  auto hooks = w.reset_hooks_;
  for (auto& [name, fn] : hooks) fn();
}

void World::SetResetHook(std::string name, std::function<void()> fn) {
  auto& hooks = Instance().reset_hooks_;
  std::erase_if(hooks, [&](const auto& h) { return h.first == name; });
  if (fn) hooks.emplace_back(std::move(name), std::move(fn));
}

}  // namespace vt
