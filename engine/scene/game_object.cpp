// GameObject, Transform and Component: hierarchy, activation and the hooks
// that activation runs. Ownership, update lists and destruction are in world.cpp.
//
// Depends on: game_object.h, world.h, templates.h, engine/core/log.h.
#include "engine/scene/game_object.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace vt {

// ---------------------------------------------------------------------------
// Component
// ---------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return owner_ && enabled_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || owner_->destroyed() || !owner_->activeInHierarchy()) return;
  if (on && !enable_called_) {
    enable_called_ = true;
    OnEnable();
  } else if (!on && enable_called_) {
    enable_called_ = false;
    OnDisable();
  }
}

// ---------------------------------------------------------------------------
// Transform
// ---------------------------------------------------------------------------

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 q = local;
  for (const Transform* t = this; t; t = t->parent()) {
    q = t->local_position_ + q.scaled(t->local_scale_).rotated(t->local_rotation_);
  }
  return q;
}

// Dividing by a zero scale has no answer; such an axis maps to 0, which keeps
// positions finite for objects scaled to nothing by a closing tween.
static float SafeDivide(float v, float s) { return s == 0 ? 0.0f : v / s; }

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Transform* p = parent();
  Vec2 q = p ? p->InverseTransformPoint(world) : world;
  Vec2 r = (q - local_position_).rotated(-local_rotation_);
  return {SafeDivide(r.x, local_scale_.x), SafeDivide(r.y, local_scale_.y)};
}

Vec2 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(local_position_) : local_position_;
}

void Transform::setPosition(Vec2 world) {
  Transform* p = parent();
  local_position_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent()) r += t->local_rotation_;
  return r;
}

void Transform::setRotation(float world_degrees) {
  Transform* p = parent();
  local_rotation_ = p ? world_degrees - p->rotation() : world_degrees;
}

Vec2 Transform::lossyScale() const {
  Vec2 s{1, 1};
  for (const Transform* t = this; t; t = t->parent()) s = s.scaled(t->local_scale_);
  return s;
}

Vec2 Transform::up() const { return Vec2{0, 1}.rotated(rotation()); }

// ---------------------------------------------------------------------------
// GameObject: creation and components
// ---------------------------------------------------------------------------

GameObject::GameObject(std::string name, uint64_t id) : name_(std::move(name)), id_(id), transform_(*this) {}

// Components go first, while the transform and the rest they may look at in
// their destructors still exist (members would die in the opposite order).
GameObject::~GameObject() { components_.clear(); }

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  return World::Instance().NewObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& obj) { World::Instance().MarkDestroyed(obj); }

GameObject* GameObject::Instantiate(std::string_view templateKey, GameObject* parent) {
  return Templates::Build(templateKey, parent);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t hooks) {
  Component* c = component.get();
  c->owner_ = this;
  c->hooks_ = hooks;
  components_.push_back(std::move(component));
  World::Instance().Register(c);
  if (destroyed_ || !active_in_hierarchy_) return;
  c->awoken_ = true;
  c->Awake();
  // Awake may have switched the object or the component off again.
  if (destroyed_ || !active_in_hierarchy_ || !c->enabled_ || c->enable_called_) return;
  c->enable_called_ = true;
  c->OnEnable();
}

// ---------------------------------------------------------------------------
// Activation
// ---------------------------------------------------------------------------

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

// Recomputes the flag from the parent's and runs the hooks of every component
// whose state changed, parent before children. Hooks may add components or
// children, so both lists are walked by index or over a copy.
void GameObject::RefreshActiveInHierarchy(bool parent_active) {
  bool now = parent_active && active_self_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (!now) ++deactivations_;
  if (!destroyed_) {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!now) {
        if (!c->enable_called_) continue;
        c->enable_called_ = false;
        c->OnDisable();
        continue;
      }
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enable_called_ && active_in_hierarchy_ && !destroyed_) {
        c->enable_called_ = true;
        c->OnEnable();
      }
    }
  }
  std::vector<GameObject*> kids = children_;
  for (GameObject* child : kids) {
    if (child->parent_ == this) child->RefreshActiveInHierarchy(active_in_hierarchy_);
  }
}

// ---------------------------------------------------------------------------
// Hierarchy
// ---------------------------------------------------------------------------

bool GameObject::IsSelfOrAncestorOf(const GameObject* other) const {
  for (const GameObject* o = other; o; o = o->parent_) {
    if (o == this) return true;
  }
  return false;
}

void GameObject::DetachFromParent() {
  if (!parent_) {
    World::Instance().RemoveRoot(this);
    return;
  }
  auto& list = parent_->children_;
  std::erase(list, this);
  parent_ = nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A destroyed object goes at the end of the frame with the tree it was in;
  // moved out of it, it would never be freed and paths would still find it.
  if (destroyed_) {
    log::warning("scene", "SetParent refused: '" + path() + "' is destroyed");
    return;
  }
  if (parent && IsSelfOrAncestorOf(parent)) {
    log::warning("scene", "SetParent refused: '" + parent->path() + "' is '" + path() + "' or below it");
    return;
  }
  Vec2 world_pos = transform_.position();
  float world_rot = transform_.rotation();
  Vec2 world_scale = transform_.lossyScale();
  DetachFromParent();
  ++hierarchy_changes_;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    World::Instance().roots_.push_back(this);
  }
  if (worldPositionStays) {
    Vec2 ps = parent ? parent->transform_.lossyScale() : Vec2{1, 1};
    transform_.setLocalScale({SafeDivide(world_scale.x, ps.x), SafeDivide(world_scale.y, ps.y)});
    transform_.setRotation(world_rot);
    transform_.setPosition(world_pos);
  }
  RefreshActiveInHierarchy(parent ? parent->active_in_hierarchy_ : true);
  // Moved under a parent on its way out, it goes with it, as a child made there does.
  if (parent && parent->destroyed_) World::Instance().MarkDestroyed(*this);
}

static std::vector<GameObject*>& SiblingList(GameObject& obj) {
  if (obj.parent()) return const_cast<std::vector<GameObject*>&>(obj.parent()->children());
  return const_cast<std::vector<GameObject*>&>(World::Instance().roots());
}

size_t GameObject::siblingCount() const { return SiblingList(const_cast<GameObject&>(*this)).size(); }

int GameObject::siblingIndex() const {
  const auto& list = SiblingList(const_cast<GameObject&>(*this));
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = SiblingList(*this);
  int from = siblingIndex();
  if (from < 0) return;
  int last = static_cast<int>(list.size()) - 1;
  int to = index < 0 ? 0 : (index > last ? last : index);
  if (to == from) return;
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, this);
}

// ---------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------

// Children destroyed this frame are still in the list until the frame ends;
// paths skip them, so a list emptied and rebuilt in one frame is found by the
// indices and names of its new entries.
static GameObject* ChildByElement(const GameObject& obj, std::string_view element) {
  for (GameObject* child : obj.children()) {
    if (!child->destroyed() && child->name() == element) return child;
  }
  size_t index = 0;
  auto [end, ec] = std::from_chars(element.data(), element.data() + element.size(), index);
  if (ec != std::errc() || end != element.data() + element.size()) return nullptr;
  for (GameObject* child : obj.children()) {
    if (child->destroyed()) continue;
    if (index == 0) return child;
    --index;
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view slashPath) {
  GameObject* at = this;
  while (!slashPath.empty()) {
    size_t slash = slashPath.find('/');
    std::string_view element = slashPath.substr(0, slash);
    slashPath = slash == std::string_view::npos ? std::string_view{} : slashPath.substr(slash + 1);
    if (element.empty()) continue;
    at = ChildByElement(*at, element);
    if (!at) return nullptr;
  }
  return at;
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
  return out;
}

// ---------------------------------------------------------------------------
// ObjectRef
// ---------------------------------------------------------------------------

GameObject* ObjectRef::get() const {
  if (id_ == 0) return nullptr;
  GameObject* obj = World::Instance().Find(id_);
  return obj && !obj->destroyed() ? obj : nullptr;
}

}  // namespace vt
