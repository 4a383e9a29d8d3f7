// ItemGenRange: one generation area of the bin (placeholder until the visit
// data's own area lands; same fan rule).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

class ItemGenRange : public vt::Component {
 public:
  struct Triangle {
    float weight = 0;
    std::vector<vt::Vec2> verts;
  };
  std::vector<Triangle> triangles;
  float total_weight = 0;

  void SetOutline(const std::vector<vt::Vec2>& points);
  void PreGen();
  vt::Vec2 GetRandomPos() const;

 private:
  std::vector<vt::Vec2> outline_;
};
