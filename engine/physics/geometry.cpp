// Plain 2D polygon helpers; see geometry.h.
//
// Depends on: engine/core/math.h.
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt::geom {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are collinear. The winding and side tests below build on this sign.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on an edge count as inside, so that an ear never swallows a vertex
  // that merely touches it.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Projects p onto the line and clamps to the ends: for a (0,0), b (4,0), p (6,3), t is 24/16 =
// 1.5, clamped to 1, giving (4,0).
Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len2 = ab.dot(ab);
  // A zero-length segment would divide by zero below.
  if (len2 <= 0) return a;
  float t = std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

}  // namespace

// Shoelace sum: the unit square taken counter-clockwise gives 0 + 1 + 1 + 0 = 2. Fewer than three
// vertices give 0.
float SignedArea2(const std::vector<Vec2>& poly) {
  float sum = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool IsConvex(const std::vector<Vec2>& poly) {
  size_t n = poly.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]);
    // Nearly straight corners have no reliable sign, so they don't vote.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  // Still zero when every corner was flat: a line is not convex.
  return sign != 0;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Sorting has put duplicates side by side, which unique relies on.
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The upper chain runs back from the second-largest point, since the largest already ends the
  // lower chain. The limit k + 1 stops pops from eating into that chain.
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The backward pass ends on the starting point again, so the repeat is dropped.
  hull.resize(k - 1);
  return hull;
}

std::vector<Vec2> Triangulate(const std::vector<Vec2>& poly) {
  std::vector<Vec2> out;
  float area2 = SignedArea2(poly);
  if (poly.size() < 3 || std::fabs(area2) < 1e-9f) return out;
  std::vector<Vec2> v = poly;
  // The ear test below takes a positive cross product as a convex corner, which holds only for
  // counter-clockwise order.
  if (area2 < 0) std::reverse(v.begin(), v.end());

  // Ear clipping: O(n^3) in the worst case, fine for the dozen-vertex outlines
  // that colliders use.
  while (v.size() > 3) {
    size_t n = v.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
      if (Cross(a, b, c) <= 1e-12f) continue;  // reflex or flat corner: not an ear
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        // A repeated vertex at an ear's corner would count as inside and block it.
        if (v[j] == a || v[j] == b || v[j] == c) continue;
        blocked = InTriangle(v[j], a, b, c);
      }
      if (blocked) continue;
      out.insert(out.end(), {a, b, c});
      v.erase(v.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Only a self-crossing outline gets here; drop what is left rather than
      // loop forever or produce inside-out triangles.
      return {};
    }
  }
  // A flat remainder adds no triangle, so the result can hold fewer than n - 2.
  if (Cross(v[0], v[1], v[2]) > 1e-12f) out.insert(out.end(), {v[0], v[1], v[2]});
  return out;
}

std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 n, float d) {
  std::vector<Vec2> out;
  size_t count = poly.size();
  for (size_t i = 0; i < count; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % count];
    float da = n.dot(a) - d, db = n.dot(b) - d;
    if (da <= 0) out.push_back(a);
    // Strict signs on both sides keep a vertex lying on the line from being added twice.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      // With da = -1 and db = 3, t is -1 / -4 = 0.25. The length of n cancels out, so it needn't
      // be a unit vector.
      float t = da / (da - db);
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

bool ConvexContains(const std::vector<Vec2>& poly, Vec2 p, float tolerance) {
  size_t n = poly.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    Vec2 edge = b - a;
    float len = edge.length();
    if (len <= 0) continue;
    // Dividing by the edge length turns the cross product into a distance, so tolerance is in the
    // polygon's own units.
    if (Cross(a, b, p) / len < -tolerance) return false;
  }
  return true;
}

// Outside the polygon, the nearest point over all edges wins; on a tie the earlier edge is kept.
Vec2 ClosestPointConvex(const std::vector<Vec2>& poly, Vec2 p) {
  if (poly.empty()) return p;
  if (poly.size() >= 3 && ConvexContains(poly, p)) return p;
  Vec2 best = poly[0];
  float best_d = std::numeric_limits<float>::max();
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 q = ClosestOnSegment(poly[i], poly[(i + 1) % n], p);
    float d = (q - p).dot(q - p);
    if (d < best_d) {
      best_d = d;
      best = q;
    }
  }
  return best;
}

Rect Bounds(const std::vector<Vec2>& poly) {
  if (poly.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box.
  Vec2 lo = poly[0], hi = poly[0];
  for (Vec2 p : poly) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::from_min_max(lo, hi);
}

}  // namespace vt::geom
