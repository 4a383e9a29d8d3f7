// Contacts, ray casts and point queries over the colliders, on Box2D's
// collision module. See physics.h for the rules.
//
// Index:
//   [Layers]      named layers and the ignore matrix
//   [Bodies]      world-space Box2D shapes of each collider, the broad-phase tree
//   [Step]        this frame's overlaps against last frame's, then the reports
//   [Queries]     ray casts and point queries
//
// Depends on: physics.h, collider.h, geometry.h, engine/scene, engine/core/log.h, box2d.
#include "engine/physics/physics.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace vt {
namespace {

// ---------------------------------------------------------------- [Layers]

struct LayerTable {
  std::array<std::string, 32> names{"Default"};
  std::array<uint32_t, 32> ignore{};  // bit j of ignore[i]: layers i and j never touch
};

LayerTable& layers() {
  static LayerTable table;
  return table;
}

// ---------------------------------------------------------------- [Bodies]

// What Box2D sees of one collider this frame: its shapes already placed in
// world space (so every transform is the identity) and their bounding box.
struct Body {
  Collider* collider = nullptr;
  bool valid = false;  // participating and with a usable shape
  bool isCircle = false;
  b2CircleShape circle;
  std::vector<b2PolygonShape> polys;
  b2AABB aabb{};
};

using Pair = std::pair<uint64_t, uint64_t>;  // collider serials, smaller first

struct PhysicsState {
  std::vector<Collider*> colliders;  // creation order
  std::unordered_map<uint64_t, Body> bodies;
  std::vector<Pair> touching;  // sorted
  std::unordered_set<uint64_t> warned;  // unusable shapes already reported
  b2DynamicTree tree;
  uint64_t next_serial = 1;
};

// Never destroyed: colliders may be destroyed during static destruction at
// exit (the World tearing down), after a function-local static would be gone.
PhysicsState& physicsState() {
  static PhysicsState* s = new PhysicsState;
  return *s;
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2Transform Identity() {
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

// Places a convex piece (local points in order) in world space. Box2D
// quietly turns a degenerate polygon into a 2 x 2 box, so pieces that shrink
// to nothing (an object scaled to zero) are left out here instead. An affine
// placement keeps a convex piece convex; a mirror only flips its winding,
// which Box2D's own hull step puts right. No allocation: this runs for every
// collider every frame.
bool MakePolygon(const Transform& t, Vec2 offset, const Vec2* local, size_t n, b2PolygonShape& out) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  std::array<b2Vec2, b2_maxPolygonVertices> pts;
  for (size_t i = 0; i < n; ++i) pts[i] = ToB2(t.TransformPoint(offset + local[i]));
  constexpr float kMinEdge = 2.0f * b2_linearSlop;
  float area2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const b2Vec2& p = pts[i];
    const b2Vec2& q = pts[(i + 1) % n];
    if ((q - p).Length() < kMinEdge) return false;
    area2 += p.x * q.y - q.x * p.y;
  }
  if (std::fabs(area2) < kMinEdge * kMinEdge) return false;
  out.Set(pts.data(), static_cast<int32>(n));
  return true;
}

bool BuildShapes(Collider& c, Body& body) {
  const Transform& t = c.gameObject().transform();
  body.polys.clear();
  body.isCircle = c.shape() == ColliderShape::Circle;
  if (body.isCircle) {
    auto& circle = static_cast<CircleCollider&>(c);
    Vec2 s = t.lossyScale();
    float r = circle.radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    if (!(r > 0)) return false;
    body.circle.m_p = ToB2(t.TransformPoint(c.offset()));
    body.circle.m_radius = r;
    return true;
  }
  if (c.shape() == ColliderShape::Box) {
    Vec2 h = static_cast<BoxCollider&>(c).size() * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    b2PolygonShape poly;
    if (!MakePolygon(t, c.offset(), corners, 4, poly)) return false;
    body.polys.push_back(poly);
    return true;
  }
  for (const auto& piece : static_cast<PolygonCollider&>(c).pieces()) {
    b2PolygonShape poly;
    if (MakePolygon(t, c.offset(), piece.data(), piece.size(), poly)) body.polys.push_back(poly);
  }
  return !body.polys.empty();
}

void WarnUnusable(Collider& c) {
  PhysicsState& s = physicsState();
  if (!s.warned.insert(c.serial()).second) return;
  vt::log::warning("physics", "collider on '" + c.gameObject().path() +
                                  "' has no usable shape (zero size or a broken outline); it touches nothing");
}

b2AABB ComputeAABB(const Body& body) {
  b2AABB box;
  b2Transform xf = Identity();
  if (body.isCircle) {
    body.circle.ComputeAABB(&box, xf, 0);
    return box;
  }
  body.polys[0].ComputeAABB(&box, xf, 0);
  for (size_t i = 1; i < body.polys.size(); ++i) {
    b2AABB more;
    body.polys[i].ComputeAABB(&more, xf, 0);
    box.Combine(more);
  }
  return box;
}

}  // namespace

// Brings every body and proxy up to the colliders' current placement.
class PhysicsSync {
 public:
  static void Run() {
    PhysicsState& s = physicsState();
    for (Collider* c : s.colliders) {
      Body& body = s.bodies[c->serial()];
      body.collider = c;
      body.valid = c->participating() && BuildShapes(*c, body);
      if (!body.valid) {
        if (c->participating()) WarnUnusable(*c);
        Drop(s, *c);
        continue;
      }
      body.aabb = ComputeAABB(body);
      if (c->proxy_ < 0) {
        c->proxy_ = s.tree.CreateProxy(body.aabb, &body);
      } else {
        s.tree.MoveProxy(c->proxy_, body.aabb, b2Vec2(0, 0));
      }
    }
  }
  static void Drop(PhysicsState& s, Collider& c) {
    if (c.proxy_ < 0) return;
    s.tree.DestroyProxy(c.proxy_);
    c.proxy_ = -1;
  }
};

namespace {

// The shapes of a body, without copying them.
size_t ShapeCount(const Body& body) { return body.isCircle ? 1 : body.polys.size(); }
const b2Shape* ShapeAt(const Body& body, size_t i) {
  if (body.isCircle) return &body.circle;
  return &body.polys[i];
}

bool Overlap(const Body& a, const Body& b) {
  b2Transform xf = Identity();
  for (size_t i = 0, na = ShapeCount(a); i < na; ++i) {
    for (size_t j = 0, nb = ShapeCount(b); j < nb; ++j) {
      if (b2TestOverlap(ShapeAt(a, i), 0, ShapeAt(b, j), 0, xf, xf)) return true;
    }
  }
  return false;
}

bool TestPoint(const Body& body, Vec2 p) {
  b2Transform xf = Identity();
  if (body.isCircle) return body.circle.TestPoint(xf, ToB2(p));
  for (const auto& poly : body.polys) {
    if (poly.TestPoint(xf, ToB2(p))) return true;
  }
  return false;
}

bool InMask(const Collider& c, uint32_t mask) {
  int layer = c.layer();
  if (layer < 0 || layer >= 32) return false;
  return (mask >> layer) & 1u;
}

// ---------------------------------------------------------------- [Step]

struct PairFinder {
  PhysicsState* s;
  const Body* self;
  std::vector<Pair>* out;
  bool QueryCallback(int32 proxy) {
    auto* other = static_cast<Body*>(s->tree.GetUserData(proxy));
    if (!other->valid || other->collider->serial() <= self->collider->serial()) return true;
    if (!Physics::LayersTouch(self->collider->layer(), other->collider->layer())) return true;
    if (!b2TestOverlap(self->aabb, other->aabb)) return true;
    if (Overlap(*self, *other)) out->push_back({self->collider->serial(), other->collider->serial()});
    return true;
  }
};

Collider* Lookup(uint64_t serial) {
  auto it = physicsState().bodies.find(serial);
  return it == physicsState().bodies.end() ? nullptr : it->second.collider;
}

void Deliver(Collider& receiver, Collider& other, bool begin) {
  const auto& fn = begin ? receiver.onEnter : receiver.onExit;
  if (fn) {
    auto copy = fn;  // the callback may replace itself
    copy(other);
  }
  std::vector<ContactListener*> listeners;
  for (const auto& comp : receiver.gameObject().components()) {
    if (!comp->enabled()) continue;
    if (auto* l = dynamic_cast<ContactListener*>(comp.get())) listeners.push_back(l);
  }
  for (ContactListener* l : listeners) {
    if (begin) {
      l->OnTriggerEnter2D(other);
    } else {
      l->OnTriggerExit2D(other);
    }
  }
}

void DeliverPair(const Pair& p, bool begin) {
  // Look both up again before each side: an earlier listener may have
  // destroyed either collider.
  Collider* a = Lookup(p.first);
  Collider* b = Lookup(p.second);
  if (!a || !b) return;
  Deliver(*a, *b, begin);
  a = Lookup(p.first);
  b = Lookup(p.second);
  if (!a || !b) return;
  Deliver(*b, *a, begin);
}

}  // namespace

void Physics::Step() {
  PhysicsState& s = physicsState();
  PhysicsSync::Run();
  std::vector<Pair> now;
  for (Collider* c : s.colliders) {
    const Body& body = s.bodies[c->serial()];
    if (!body.valid) continue;
    PairFinder finder{&s, &body, &now};
    s.tree.Query(&finder, body.aabb);
  }
  std::sort(now.begin(), now.end());
  std::vector<Pair> begun, ended;
  std::set_difference(now.begin(), now.end(), s.touching.begin(), s.touching.end(), std::back_inserter(begun));
  std::set_difference(s.touching.begin(), s.touching.end(), now.begin(), now.end(), std::back_inserter(ended));
  s.touching.swap(now);
  for (const Pair& p : ended) DeliverPair(p, false);
  for (const Pair& p : begun) DeliverPair(p, true);
}

bool Physics::IsTouching(const Collider& a, const Collider& b) {
  Pair p = std::minmax(a.serial(), b.serial());
  const auto& t = physicsState().touching;
  return std::binary_search(t.begin(), t.end(), p);
}

// ---------------------------------------------------------------- [Queries]

namespace {

struct RayCollector {
  PhysicsState* s;
  b2RayCastInput input;
  Vec2 origin;
  Vec2 dir;
  float max_distance;
  uint32_t mask;
  std::vector<RaycastHit>* out;

  float RayCastCallback(const b2RayCastInput& sub, int32 proxy) {
    auto* body = static_cast<Body*>(s->tree.GetUserData(proxy));
    if (!body->valid || !InMask(*body->collider, mask)) return sub.maxFraction;
    if (TestPoint(*body, origin)) {
      out->push_back({body->collider, origin, {0, 0}, 0});
      return sub.maxFraction;
    }
    b2Transform xf = Identity();
    b2RayCastOutput best;
    best.normal.SetZero();
    best.fraction = 0;
    bool hit = false;
    auto consider = [&](const b2Shape& shape) {
      b2RayCastOutput o;
      o.normal.SetZero();
      o.fraction = 0;
      if (shape.RayCast(&o, input, xf, 0) && (!hit || o.fraction < best.fraction)) {
        best = o;
        hit = true;
      }
    };
    if (body->isCircle) {
      consider(body->circle);
    } else {
      for (const auto& poly : body->polys) consider(poly);
    }
    if (hit) {
      float d = best.fraction * max_distance;
      out->push_back({body->collider, origin + dir * d, FromB2(best.normal), d});
    }
    return sub.maxFraction;  // keep going: RaycastAll wants every hit
  }
};

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  Vec2 dir = direction.normalized();
  if (!(maxDistance > 0) || dir == Vec2{}) {
    for (Collider* c : OverlapPointAll(origin, layerMask)) hits.push_back({c, origin, {0, 0}, 0});
  } else {
    PhysicsState& s = physicsState();
    PhysicsSync::Run();
    RayCollector rc{&s, {}, origin, dir, maxDistance, layerMask, &hits};
    rc.input.p1 = ToB2(origin);
    rc.input.p2 = ToB2(origin + dir * maxDistance);
    rc.input.maxFraction = 1.0f;
    s.tree.RayCast(&rc, rc.input);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->serial() > b.collider->serial();
  });
  return hits;
}

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask);
  return hits.empty() ? RaycastHit{} : hits.front();
}

namespace {
struct PointCollector {
  PhysicsState* s;
  Vec2 p;
  uint32_t mask;
  std::vector<Collider*>* out;
  bool QueryCallback(int32 proxy) {
    auto* body = static_cast<Body*>(s->tree.GetUserData(proxy));
    if (body->valid && InMask(*body->collider, mask) && TestPoint(*body, p)) out->push_back(body->collider);
    return true;
  }
};
}  // namespace

std::vector<Collider*> Physics::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  PhysicsState& s = physicsState();
  PhysicsSync::Run();
  std::vector<Collider*> out;
  PointCollector pc{&s, point, layerMask, &out};
  b2AABB box;
  box.lowerBound = ToB2(point);
  box.upperBound = ToB2(point);
  s.tree.Query(&pc, box);
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
  return out;
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask) {
  std::vector<Collider*> all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.back();
}

// ---------------------------------------------------------------- registration

void Physics::Register(Collider& c) {
  PhysicsState& s = physicsState();
  c.serial_ = s.next_serial++;
  s.colliders.push_back(&c);
  s.bodies[c.serial_].collider = &c;
}

void Physics::Unregister(Collider& c) {
  PhysicsState& s = physicsState();
  PhysicsSync::Drop(s, c);
  s.colliders.erase(std::remove(s.colliders.begin(), s.colliders.end(), &c), s.colliders.end());
  s.bodies.erase(c.serial_);
  s.warned.erase(c.serial_);
  // A collider that is freed has nobody left to tell; its touches just end.
  std::erase_if(s.touching, [&c](const Pair& p) { return p.first == c.serial_ || p.second == c.serial_; });
}

size_t Physics::colliderCount() { return physicsState().colliders.size(); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto& m = layers().ignore;
  if (ignore) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
}

bool Physics::LayersTouch(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return ((layers().ignore[a] >> b) & 1u) == 0;
}

int Layers::Index(std::string_view name) {
  if (name.empty()) {
    vt::log::error("physics", "a layer needs a name");
    return -1;
  }
  auto& names = layers().names;
  for (int i = 0; i < 32; ++i) {
    if (names[i] == name) return i;
  }
  for (int i = 1; i < 32; ++i) {
    if (!names[i].empty()) continue;
    names[i] = std::string(name);
    return i;
  }
  vt::log::error("physics", "no free layer for '" + std::string(name) + "' (32 in use)");
  return -1;
}

std::string Layers::Name(int index) {
  if (index < 0 || index >= 32) return "";
  return layers().names[index];
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int i = Index(n);
    if (i >= 0) mask |= 1u << i;
  }
  return mask;
}

}  // namespace vt
