// Placeholder generation area. See item_gen_range.h.
#include "game/trash/item_gen_range.h"

#include <cmath>

#include "engine/core/random.h"

void ItemGenRange::SetOutline(const std::vector<vt::Vec2>& points) {
  outline_ = points;
  PreGen();
}

void ItemGenRange::PreGen() {
  triangles.clear();
  total_weight = 0;
  for (size_t i = 0; i + 2 < outline_.size(); ++i) {
    const vt::Vec2 a = outline_[0], b = outline_[i + 1], c = outline_[i + 2];
    const float w = std::fabs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) / 2;
    triangles.push_back({w, {a, b, c}});
    total_weight += w;
  }
}

vt::Vec2 ItemGenRange::GetRandomPos() const {
  const vt::Vec2 at = transform().position();
  if (triangles.empty()) return at;
  const float r = vt::Random::Range(0.0f, total_weight);
  float sum = 0;
  const Triangle* pick = &triangles.back();
  for (const Triangle& t : triangles) {
    sum += t.weight;
    if (sum >= r) {
      pick = &t;
      break;
    }
  }
  float u = vt::Random::Value(), v = vt::Random::Value();
  if (u + v > 1) {
    u = 1 - u;
    v = 1 - v;
  }
  const vt::Vec2 p = pick->verts[0] * (1 - u - v) + pick->verts[1] * u + pick->verts[2] * v;
  return {p.x + at.x, p.y + at.y};
}
