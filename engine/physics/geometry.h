// Plain 2D polygon helpers shared by the colliders and the camera confiner:
// area and winding, convexity, convex hull, ear-clipping triangulation, and
// half-plane clipping of convex polygons.
//
// Polygons are vertex lists in order (either winding); the last vertex joins
// the first. Nothing here allocates more than the result it returns.
//
// Depends on: engine/core/math.h.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace vt::geom {

// Twice the signed area: positive for counter-clockwise order.
float SignedArea2(const std::vector<Vec2>& poly);

// True when every turn goes the same way (collinear runs allowed).
bool IsConvex(const std::vector<Vec2>& poly);

// Counter-clockwise convex hull without collinear points (Andrew's monotone chain).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

// Splits a simple polygon into counter-clockwise triangles (three vertices
// each, flattened). Answers an empty list for a polygon with fewer than three
// vertices, no area, or one that crosses itself so badly that no ear is left.
std::vector<Vec2> Triangulate(const std::vector<Vec2>& poly);

// Keeps the part of a convex counter-clockwise polygon where dot(n, p) <= d.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 n, float d);

// Point inside or on the border of a convex counter-clockwise polygon.
bool ConvexContains(const std::vector<Vec2>& poly, Vec2 p, float tolerance = 1e-5f);

// Closest point of a convex counter-clockwise polygon (filled) to p; p itself
// when it lies inside. A polygon of one or two points counts as a point or a
// segment.
Vec2 ClosestPointConvex(const std::vector<Vec2>& poly, Vec2 p);

// Axis-aligned bounding box of the vertices.
Rect Bounds(const std::vector<Vec2>& poly);

}  // namespace vt::geom
