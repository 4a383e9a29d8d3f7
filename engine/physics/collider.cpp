// Colliders: shape descriptions and their registration with vt::Physics.
//
// Depends on: collider.h, physics.h, geometry.h, engine/scene.
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/geometry.h"
#include "engine/physics/physics.h"

namespace vt {

Collider::Collider() { Physics::Register(*this); }

Collider::~Collider() { Physics::Unregister(*this); }

bool Collider::participating() const { return isActiveAndEnabled(); }

CircleCollider::CircleCollider(float radius, Vec2 offset) : radius_(radius) {
  setShape(ColliderShape::Circle);
  setOffset(offset);
}

BoxCollider::BoxCollider(Vec2 size, Vec2 offset) : size_(size) {
  setShape(ColliderShape::Box);
  setOffset(offset);
}

PolygonCollider::PolygonCollider(std::vector<Vec2> points, Vec2 offset) : points_(std::move(points)) {
  setShape(ColliderShape::Polygon);
  setOffset(offset);
  Rebuild();
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider::Rebuild() {
  pieces_.clear();
  if (points_.size() < 3 || std::fabs(geom::SignedArea2(points_)) < 1e-9f) return;
  // Box2D takes convex pieces of at most eight vertices; anything else is cut
  // into triangles here once, rather than every frame.
  constexpr size_t kMaxConvexVertices = 8;
  if (geom::IsConvex(points_) && points_.size() <= kMaxConvexVertices) {
    pieces_.push_back(points_);
    return;
  }
  std::vector<Vec2> tris = geom::Triangulate(points_);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) pieces_.push_back({tris[i], tris[i + 1], tris[i + 2]});
}

}  // namespace vt
