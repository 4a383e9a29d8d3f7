// The contact and query side of the 2D colliders: begin/end-of-touch reports,
// ray casts with a layer mask and point queries, and the named layers.
//
// Frame use: the app runner calls vt::Physics::Step() in the contacts phase
// (vt::Frame::SetPhase(vt::FramePhase::Contacts, ...)). Step compares the
// overlaps of this frame with those of the last one and reports each new
// touch once to both sides, and each ended touch once. Reports are collected
// first and delivered afterwards, so a listener may move, switch off or
// destroy colliders freely; a report whose receiver is gone by then is
// dropped.
//
// Queries (Raycast, OverlapPoint) read the colliders where they are at the
// moment of the call, not where they were at the last Step, so a tap handled
// after objects moved this frame still hits what is on screen.
//
// A view ray through a screen point in this flat world is a point query: a
// ray cast with a zero direction answers the collider under its origin, and a
// ray that starts inside a collider hits it at distance 0.
//
// Built on Box2D's collision module only (shapes, b2TestOverlap, b2DynamicTree);
// Box2D types stay inside the .cpp. Polygons carry Box2D's 0.01-unit skin.
//
// Depends on: collider.h, engine/scene, box2d (in the .cpp), engine/core/log.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vt {

class Collider;

// Named layers. Layer 0 is "Default"; other names get the next free index
// the first time they are used, so every module agrees on a name's number
// without a central list. At most 32 layers.
class Layers {
 public:
  // The index of a layer name, defining it on first use; -1 (with an error) when
  // all 32 are taken or the name is empty.
  static int Index(std::string_view name);
  // The name of an index, "" when unused.
  static std::string Name(int index);
  // Mask of the named layers (unknown names are defined).
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;       // where the ray enters the shape (the origin when it starts inside)
  Vec2 normal;      // outward surface normal at the point (zero when it starts inside)
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
 public:
  // Finds the overlaps of this frame and delivers the begin and end reports.
  static void Step();

  // The first collider on a layer in layerMask that the ray from origin along
  // direction meets within maxDistance. A zero direction tests the origin only.
  // Equal distances go to the collider created last (usually drawn on top).
  static RaycastHit Raycast(Vec2 origin, Vec2 direction, float maxDistance = 1e6f,
                            uint32_t layerMask = Layers::kAll);
  // Every collider the ray meets, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float maxDistance = 1e6f,
                                            uint32_t layerMask = Layers::kAll);

  // The collider under a world point; among several, the one created last.
  static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = Layers::kAll);
  // Every collider under a world point, in creation order.
  static std::vector<Collider*> OverlapPointAll(Vec2 point, uint32_t layerMask = Layers::kAll);

  // True while a and b count as touching (since the last Step).
  static bool IsTouching(const Collider& a, const Collider& b);

  // Layers that never touch each other (ray casts are not affected; their mask
  // decides). Everything touches everything by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool LayersTouch(int layerA, int layerB);

  // Colliders known (participating or not); for tests and the inspector.
  static size_t colliderCount();

 private:
  friend class Collider;
  static void Register(Collider& c);
  static void Unregister(Collider& c);
};

}  // namespace vt
