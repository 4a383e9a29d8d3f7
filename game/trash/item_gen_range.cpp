// Generation areas and the item draws. See item_gen_range.h.
#include "game/trash/item_gen_range.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

using vt::Vec2;

// Rebuilds the triangles with the outline, because the draws read only triangles and total_weight,
// never outline_ itself.
void ItemGenRange::SetOutline(std::vector<Vec2> outline) {
  outline_ = std::move(outline);
  PreGen();
}

void ItemGenRange::PreGen() {
  triangles.clear();
  total_weight = 0;
  if (outline_.size() < 3) {
    vt::log::warning("trash", "generation area '" + gameObject().name() + "' has fewer than three outline points");
    return;
  }
  // n points give n - 2 triangles: five points make (P0,P1,P2), (P0,P2,P3) and (P0,P3,P4).
  for (size_t i = 0; i + 2 < outline_.size(); ++i) {
    Triangle t;
    t.verts = {outline_[0], outline_[i + 1], outline_[i + 2]};
    t.weight = CalculateTriangleArea(t.verts[0], t.verts[1], t.verts[2]);
    triangles.push_back(t);
    total_weight += t.weight;
  }
}

int ItemGenRange::TriangleAt(float r) const {
  float running = 0;
  for (size_t i = 0; i < triangles.size(); ++i) {
    running += triangles[i].weight;
    // With weights 2 and 3, a draw of 2 still takes triangle 0 and a draw of 2.1 takes triangle 1.
    if (running >= r) return static_cast<int>(i);
  }
  // Rounding of the running sum can leave a draw at the very top unmatched:
  // it belongs to the last triangle that has an area.
  for (size_t i = triangles.size(); i-- > 0;) {
    if (triangles[i].weight > 0) return static_cast<int>(i);
  }
  return triangles.empty() ? -1 : 0;
}

Vec2 ItemGenRange::GetRandomPos() const {
  const Vec2 origin = transform().position();
  const int index = TriangleAt(vt::Random::Range(0.0f, total_weight));
  // TriangleAt answers -1 only when the triangle list is empty.
  if (index < 0) return origin;
  const auto& v = triangles[static_cast<size_t>(index)].verts;
  return origin + GenerateRandomPointInTriangle(v[0], v[1], v[2]);
}

Vec2 ItemGenRange::GenerateRandomPointInTriangle(Vec2 a, Vec2 b, Vec2 c) {
  float u = vt::Random::Value();
  float v = vt::Random::Value();
  // Folding the far half of the parallelogram back keeps the spread uniform.
  if (u + v > 1) {
    // For example u = 0.8, v = 0.6 becomes 0.2 and 0.4, which leaves a the share 0.4; unfolded,
    // that share would be -0.4 and the point would lie outside the triangle.
    u = 1 - u;
    v = 1 - v;
  }
  return a * (1 - u - v) + b * u + c * v;
}

float ItemGenRange::CalculateTriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  // The absolute value makes the winding order irrelevant. (0,0), (4,0), (0,3) gives |4 * 3| / 2 =
  // 6.
  return std::fabs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) / 2;
}

// A percent of 0 or less never succeeds, and 100 or more always does.
bool TryPercentage(int32_t percent) { return vt::Random::Range(0, 100) < percent; }

int AreaIndexByWeight(const std::vector<int32_t>& weights, int64_t r) {
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    // The comparison is strict because draws start at 0: weights {0, 3, 2} send 0..2 to index 1
    // and 3..4 to index 2.
    if (weights[i] > 0 && running > r) return static_cast<int>(i);
  }
  return -1;
}

vt::Result<Vec2> GetItemGenPosByRangeWeight(const std::vector<ItemGenRange*>& ranges,
                                            const std::vector<int32_t>& weights) {
  int64_t total = 0;
  for (int32_t w : weights) total += w;
  if (total <= 0) return vt::Fail("TrashItemCfg.base_weights: the weights sum to " + std::to_string(total) + ", no area to choose");
  // The sum is kept in 64 bits so that it cannot wrap, then capped because the draw takes a 32-bit
  // bound.
  const int32_t bound = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
  const int index = AreaIndexByWeight(weights, vt::Random::Range(0, bound));
  // The weights and the bin's areas come as separate lists, so the chosen index can lie past the
  // last range or name a null one.
  if (index < 0 || static_cast<size_t>(index) >= ranges.size() || !ranges[static_cast<size_t>(index)]) {
    return vt::Fail("TrashItemCfg.base_weights: chose area " + std::to_string(index) + " but the bin has " +
                    std::to_string(ranges.size()));
  }
  return ranges[static_cast<size_t>(index)]->GetRandomPos();
}
