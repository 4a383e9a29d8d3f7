// Colliders: trigger-style 2D shapes on scene objects (circle, box, polygon).
//
// A collider takes its tag and layer from its GameObject and its placement
// from the object's Transform (position, rotation and scale, through the
// parents). There are no bodies and no forces: the only things the game asks
// of colliders are "who started touching whom" (reported once per touch by
// vt::Physics::Step in the contacts phase of the frame) and ray casts and
// point queries (physics.h).
//
// Who hears about a contact: the collider's own onEnter / onExit functions,
// and every component on the same object that also derives from
// vt::ContactListener, in the order the components were added:
//
//   class Hand : public vt::Component, public vt::ContactListener {
//     void OnTriggerEnter2D(vt::Collider& other) override { ... other.gameObject().tag() ... }
//   };
//
// A disabled collider, or one whose object is inactive or destroyed, takes no
// part: its touches end (as if the shapes had separated) and a later touch is
// reported anew.
//
// Depends on: engine/scene/game_object.h, physics.h (registration, in the .cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {

class Collider;

// Mix into a Component to receive the contacts of the colliders on its object.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  // The object's collider started touching other (once per touch).
  virtual void OnTriggerEnter2D(Collider& other) { (void)other; }
  // The touch ended: the shapes separated, or one side was switched off.
  virtual void OnTriggerExit2D(Collider& other) { (void)other; }
};

enum class ColliderShape { Circle, Box, Polygon };

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  // Offset of the shape's centre from the object's origin, in local units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) { offset_ = offset; }

  const std::string& tag() const { return gameObject().tag(); }
  bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }
  int layer() const { return gameObject().layer(); }

  // Enabled, on an object active in the hierarchy and not destroyed.
  bool participating() const;

  // Called with the other collider; optional.
  std::function<void(Collider& other)> onEnter;
  std::function<void(Collider& other)> onExit;

  // Creation order among colliders; contact reports and ties between hits
  // follow it so that runs repeat exactly.
  uint64_t serial() const { return serial_; }

 protected:
  void setShape(ColliderShape s) { shape_ = s; }

 private:
  friend class Physics;
  friend class PhysicsSync;
  ColliderShape shape_ = ColliderShape::Circle;
  Vec2 offset_{0, 0};
  uint64_t serial_ = 0;
  int proxy_ = -1;  // broad-phase proxy while participating
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f, Vec2 offset = {});
  // In local units; the world radius uses the larger of the two scale factors.
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; }

 private:
  float radius_;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {});
  // Full width and height in local units.
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }

 private:
  Vec2 size_;
};

// Any simple polygon (convex or not, either winding). Concave outlines are cut
// into triangles once, when the points are set. Points are in local units,
// relative to the offset.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> points = {}, Vec2 offset = {});
  const std::vector<Vec2>& points() const { return points_; }
  // Logs a warning (naming the object) and leaves the collider without a shape
  // when the outline has fewer than three points, no area or crosses itself.
  void setPoints(std::vector<Vec2> points);
  // Convex pieces of the outline (the outline itself when it is convex and
  // small enough, else triangles); empty when the outline is unusable.
  const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

 private:
  void Rebuild();
  std::vector<Vec2> points_;
  std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace vt
