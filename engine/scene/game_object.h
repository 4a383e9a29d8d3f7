// Scene objects: GameObject, its Transform and the Component base class.
//
// Every object lives in the one vt::World (world.h), which owns it; code holds
// plain pointers or references, valid until the end of the frame in which the
// object is destroyed. Code that keeps a pointer across frames stores the id
// (ObjectRef below, or ComponentRef for a component) and looks the object up
// again.
//
// Lifecycle of a component (the order behaviours rely on):
//   Awake      when added, if the object is active in the hierarchy; otherwise on
//              its first activation.
//   OnEnable   whenever it becomes both enabled and active in the hierarchy.
//   Start      once, in the update phase of the first frame it takes part in,
//              before its first Update.
//   Update / LateUpdate   every frame while enabled and active, in the order the
//              components were created (world-wide).
//   OnDisable  whenever it stops being enabled-and-active, and before OnDestroy.
//   OnDestroy  at the end of the frame in which its object was destroyed.
// Destroy() takes effect at the end of the frame; from the moment it is called
// the object and its children count as destroyed and get no more Update.
//
// Depends on: engine/core/math.h, engine/core/log.h (in the .cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace vt {

class GameObject;
class Transform;
class World;

// Which of Start, Update and LateUpdate a component type has its own body for.
// The World keeps only those components in its per-frame lists: most of a
// scene (rectangles, images, labels) has none of the three, and walking them
// every frame just to call an empty function was most of a headless frame.
enum ComponentHooks : uint8_t { kHookStart = 1, kHookUpdate = 2, kHookLateUpdate = 4 };

// Base of every behaviour. Owned by its GameObject; never delete one yourself.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // A disabled component gets no Update or LateUpdate; switching runs
  // OnEnable / OnDisable when the object is active in the hierarchy.
  void set_enabled(bool on);
  // Enabled and its object active in the hierarchy and not destroyed.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and no OnDisable since
  uint8_t hooks_ = 0;           // ComponentHooks of the type
  // Indices in the World's start, Update and LateUpdate lists (kNoSlot: not in it).
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  uint32_t start_slot_ = kNoSlot;
  uint32_t update_slot_ = kNoSlot;
  uint32_t late_slot_ = kNoSlot;
};

namespace detail {
// True unless T is known to inherit the base's empty hook: &T::Update then
// still has the base's type. A hook T hides from view (a private override)
// counts as its own, which only costs a call.
template <class T>
constexpr bool kOwnsUpdate = !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
constexpr bool kOwnsLateUpdate =
    !requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kOwnsStart = !requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; };

template <class T>
constexpr uint8_t HooksOf() {
  return static_cast<uint8_t>((kOwnsStart<T> ? kHookStart : 0) | (kOwnsUpdate<T> ? kHookUpdate : 0) |
                              (kOwnsLateUpdate<T> ? kHookLateUpdate : 0));
}
}  // namespace detail

// Position, rotation and scale relative to the parent. Rotation is in degrees,
// counter-clockwise about the view axis. World values are derived through the
// parents each time they are asked for (hierarchies here are shallow).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec2 localPosition() const { return local_position_; }
  void setLocalPosition(Vec2 p) { local_position_ = p; }
  float localRotation() const { return local_rotation_; }
  void setLocalRotation(float degrees) { local_rotation_ = degrees; }
  Vec2 localScale() const { return local_scale_; }
  void setLocalScale(Vec2 s) { local_scale_ = s; }

  Vec2 position() const;
  void setPosition(Vec2 world);
  float rotation() const;
  void setRotation(float world_degrees);
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vec2 lossyScale() const;
  // The object's local +y axis in world space, unit length.
  Vec2 up() const;

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

 private:
  GameObject* owner_;
  Vec2 local_position_{0, 0};
  float local_rotation_ = 0;
  Vec2 local_scale_{1, 1};
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Makes a new object, active, under parent (or as a root). The World owns it.
  static GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Marks obj and its children destroyed; they are removed at the end of the frame.
  static void Destroy(GameObject& obj);
  // Builds an object tree with the builder registered under templateKey
  // (templates.h). Logs an error and answers nullptr for an unknown key.
  static GameObject* Instantiate(std::string_view templateKey, GameObject* parent = nullptr);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  // Propagates OnEnable / OnDisable (and a first Awake) through the children.
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  uint64_t id() const { return id_; }
  // Grows by one each time the object stops being active in the hierarchy
  // (destruction included). Routines and timers bound to the object remember it
  // so that a deactivation stops them even if the object is re-activated at once.
  uint64_t deactivations() const { return deactivations_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves the object under parent (nullptr: to the roots). With
  // worldPositionStays the world position, rotation and scale are kept.
  // Refuses (with a warning) a parent that is the object itself or one of its
  // children, and any move of a destroyed object. Moved under a destroyed
  // parent, the object is destroyed with it.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  // Grows by one with every move of any object to another parent, so what is
  // worked out from an object's chain of parents (a UI element's size) can be
  // kept until the chain may have changed.
  static uint64_t hierarchyChanges() { return hierarchy_changes_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void SetAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
  void SetAsFirstSibling() { setSiblingIndex(0); }

  // Finds a descendant by a slash-separated path of names, "a/b/c". A path
  // element that names no child but is a number picks the child at that index,
  // so "bookShopItems/0/btn_self" reaches a list entry. Inactive objects are
  // found too; objects destroyed this frame are not (they are neither named
  // nor counted). An empty path answers this object.
  GameObject* Find(std::string_view slashPath);
  // Slash path from the root, "Root/child/grandchild" (for messages and dumps).
  std::string path() const;

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    AttachComponent(std::move(owned), detail::HooksOf<T>());
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Searches this object, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  GameObject(std::string name, uint64_t id);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_in_hierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (GameObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  void AttachComponent(std::unique_ptr<Component> component, uint8_t hooks);
  size_t siblingCount() const;
  void RefreshActiveInHierarchy(bool parent_active);
  void DetachFromParent();
  bool IsSelfOrAncestorOf(const GameObject* other) const;

  static inline uint64_t hierarchy_changes_ = 0;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t id_;
  uint64_t deactivations_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

// A weak reference to an object: keeps the id and finds the object again while it
// exists and is not destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* obj) : id_(obj ? obj->id() : 0) {}  // NOLINT: implicit on purpose
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }
  void reset() { id_ = 0; }

 private:
  uint64_t id_ = 0;
};

// A weak reference to a component, for components that keep another
// object's component across frames (a scroll view's content). Components
// live exactly as long as their object, so the object's id decides whether
// the pointer is still good.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component)  // NOLINT: implicit on purpose, `scroll.content = &rect;`
      : object_(component ? &component->gameObject() : nullptr), component_(component) {}
  // The component, or nullptr once its object is destroyed.
  T* get() const { return component_ && object_.get() ? component_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = ComponentRef(); }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace vt
