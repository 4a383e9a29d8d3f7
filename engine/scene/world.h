// The World: owner of every scene object, the component update lists and the
// end-of-frame destruction.
//
// vt::Frame (engine/time/frame.h) calls Update, LateUpdate and
// FlushDestroyed in its fixed order; game code only creates, finds and destroys
// objects. World::Reset tears everything down (objects, routines, timers,
// tweens): tests call it between cases, and the game when it returns to a clean
// state.
//
// Depends on: game_object.h; engine/time/routines.h and engine/tween/tween.h
// (Reset drops their work).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"

namespace vt {

class World {
 public:
  static World& Instance();

  // Root objects in creation order (or as reordered by setSiblingIndex).
  const std::vector<GameObject*>& roots() const { return roots_; }
  // "Root/child/..." from a root; the first root with that name whose rest of
  // the path resolves wins. Inactive objects are found, destroyed ones are not. nullptr when missing.
  GameObject* FindByPath(std::string_view path) const;
  // The first live root with that name, or nullptr.
  GameObject* FindRoot(std::string_view name) const;
  // Weak lookup by id: the object while it exists (destroyed-but-pending
  // included; check destroyed()), nullptr once removed or for id 0.
  GameObject* Find(uint64_t id) const;
  // Number of live objects, pending destruction included (tests use it).
  size_t objectCount() const { return objects_.size(); }

  // Frame phases, called by vt::Frame.
  void Update();       // Start of new components, then Update in creation order
  void LateUpdate();   // LateUpdate in creation order
  void FlushDestroyed();  // runs OnDisable / OnDestroy and frees destroyed objects

  // Tears the whole world down: every object (OnDisable and OnDestroy run), all
  // routines, timers and tweens. Object ids keep counting up, so an old
  // ObjectRef never finds a new object. Called inside a frame (from a
  // component or a routine), the objects are destroyed at the end of that frame
  // instead, since code is still running on them.
  static void Reset();
  // Runs fn at the end of every Reset, after objects, routines and tweens are
  // gone. Modules with state of their own tied to the world (a press in
  // progress, pending loads) forget it there. Registering a name again
  // replaces its function; an empty function removes it.
  static void SetResetHook(std::string name, std::function<void()> fn);

  // True between the start and the end of World::Update/LateUpdate and the
  // other frame phases; vt::Frame sets it.
  bool inFrame() const { return in_frame_; }
  void setInFrame(bool on) { in_frame_ = on; }
  // True while the end of the frame destroys the objects of a Reset made inside
  // that frame. Their OnDisable and OnDestroy hooks run then, after routines and
  // tweens were cleared, so the scheduler, the tweens and the asset loader
  // refuse new work from them: it would outlive the reset and reach freed objects.
  bool tearingDown() const { return tearing_down_; }

 private:
  friend class GameObject;
  friend class Component;
  World() = default;

  GameObject& NewObject(std::string name, GameObject* parent);
  void Register(Component* component);
  void MarkDestroyed(GameObject& obj);
  void DestroyNow(GameObject& obj);
  void RemoveRoot(GameObject* obj);
  void Unregister(Component* component);
  void CompactComponents();
  void TearDownAll();
  void DestroyBatch(std::vector<uint64_t>& ids);

  std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<uint64_t> pending_destroy_;  // ids: a freed child just finds nothing
  std::vector<uint64_t> reset_batch_;      // roots marked by a Reset inside a frame
  // Components in creation order, each list only those it concerns: waiting
  // for their Start (with any of the three hooks), with an Update, with a
  // LateUpdate. An entry becomes nullptr when it leaves and the list closes
  // up at the end of the frame.
  struct HookList {
    std::vector<Component*> items;
    size_t removed = 0;
    void Add(Component* c, uint32_t Component::*slot);
    void Remove(Component* c, uint32_t Component::*slot);
    void Compact(uint32_t Component::*slot);
    void Clear();
  };
  HookList starting_;
  HookList updating_;
  HookList late_updating_;
  std::vector<std::pair<std::string, std::function<void()>>> reset_hooks_;
  uint64_t next_id_ = 1;
  bool in_frame_ = false;
  bool flushing_ = false;
  bool tearing_down_ = false;
};

}  // namespace vt
