// FXShardReward: the burst of shards that flies from where they were earned
// to the shard counter. Its particles first scatter to a ring of
// boom_distance around the start, then dive to the end point shrinking to
// nothing; the effect removes itself one second after Play.
//
//   GameObject* fx = GameObject::Instantiate(FXShardReward::kTemplate, fx_root);
//   fx->GetComponent<FXShardReward>()->Play(start, end);   // canvas positions
//
// Positions are the objects' world positions, which for UI elements are
// canvas units (engine/ui/rect_transform.h), so the start and end can be read
// off any two elements under the same UI root.
//
// Depends on: engine/ui (rect transforms, UI tweens), engine/tween,
// engine/time/routines.h (the self-removal), engine/core/random.h.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/bind.h"
#include "engine/ui/rect_transform.h"

class FXShardReward : public vt::Component {
 public:
  static constexpr const char* kTemplate = "FXShardReward";
  // How far the particles scatter before they fly, in canvas units.
  static inline float boom_distance = 90.0f;
  static constexpr float kScatterSeconds = 0.7f;
  static constexpr float kFlySeconds = 0.3f;
  static constexpr double kLifeSeconds = 1.0;

  // The particles, set by the template.
  std::vector<vt::ui::Ref<vt::RectTransform>> items;

  void Play(vt::Vec2 start_pos, vt::Vec2 end_pos);

  // Where a particle scatters to for a random pair (x, y) in [-1, 1]: the
  // pair's direction at boom_distance. A pair of zeros has no direction; it
  // goes straight up rather than staying on the start point unseen.
  static vt::Vec2 ScatterOffset(float x, float y);
};

// Registers the "FXShardReward" template.
void RegisterFXShardRewardTemplate();
