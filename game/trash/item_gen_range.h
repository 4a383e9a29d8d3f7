// ItemGenRange: one generation area of the trash bin, a polygon cut into a
// fan of triangles weighted by their areas, and the draws that place items in
// it. The free functions below are the item economy's two draws the scene
// makes for every item: the percentage roll and the weighted choice of area.
//
// Every draw uses the shared generator (engine/core/random.h), so --seed
// repeats a visit's items exactly.
//
// Depends on: engine/scene, engine/core (math, random, result).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/scene/game_object.h"

class ItemGenRange : public vt::Component {
 public:
  struct Triangle {
    float weight = 0;  // its area
    std::array<vt::Vec2, 3> verts{};  // A, B, C in the area object's local units
  };

  std::vector<Triangle> triangles;
  float total_weight = 0;

  // Sets the area's outline (local units, convex or star-shaped around its
  // first point) and prepares the triangles from it.
  void SetOutline(std::vector<vt::Vec2> outline);
  const std::vector<vt::Vec2>& outline() const { return outline_; }

  // Fans the outline around its first point: (P0, Pi+1, Pi+2). An outline of
  // fewer than three points gives no triangles (and a warning naming the object).
  void PreGen();

  // A uniformly spread point of the area in world units: the object's world
  // position plus a local point (the object's rotation and scale are not
  // applied, so areas are authored unrotated). The object's position when the
  // area has no triangles.
  vt::Vec2 GetRandomPos() const;

  // The index of the triangle that a draw r in [0, total_weight] lands on: the
  // first whose running sum reaches r, so r = 0 takes the first triangle even
  // when its area is 0. -1 when there are no triangles.
  int TriangleAt(float r) const;

  static vt::Vec2 GenerateRandomPointInTriangle(vt::Vec2 a, vt::Vec2 b, vt::Vec2 c);
  static float CalculateTriangleArea(vt::Vec2 a, vt::Vec2 b, vt::Vec2 c);

 private:
  std::vector<vt::Vec2> outline_;
};

// True when a uniform integer of [0, 100) is below percent.
bool TryPercentage(int32_t percent);

// The index of the area a draw r in [0, sum of weights) chooses: the first
// whose running sum exceeds r. Weight-0 areas are never chosen; -1 when none is.
int AreaIndexByWeight(const std::vector<int32_t>& weights, int64_t r);

// Chooses an area by the weights (index i weighs ranges[i]) and answers a
// random point of it. Fails, saying why, when the weights choose nothing
// (their sum is 0 or less) or an area the bin does not have.
vt::Result<vt::Vec2> GetItemGenPosByRangeWeight(const std::vector<ItemGenRange*>& ranges,
                                                const std::vector<int32_t>& weights);
