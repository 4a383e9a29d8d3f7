// The shard burst. See fx_shard_reward.h.
#include "game/town/fx_shard_reward.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/scene/templates.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"
#include "engine/ui/build.h"
#include "engine/ui/ui_tweens.h"

namespace {

constexpr int kParticles = 8;
constexpr float kParticleSize = 56;

vt::GameObject* BuildFXShardReward(vt::GameObject* parent) {
  vt::GameObject& fx = vt::GameObject::Create(FXShardReward::kTemplate, parent);
  vt::ui::Place(fx, vt::ui::kCenter, {0.5f, 0.5f}, {0, 0}, {0, 0});
  FXShardReward& effect = fx.AddComponent<FXShardReward>();
  // Each particle is built at the root's centre and kept in items, the list Play walks. The
  // burst's size is set here alone, as Play takes as many particles as the list holds.
  for (int i = 0; i < kParticles; ++i) {
    vt::Image& shard = vt::ui::AddImage(fx, {.name = "item_" + std::to_string(i), .sprite = "icon_shard",
                                             .type = vt::Image::Type::Simple, .raycast = false,
                                             .preserveAspect = true, .anchor = vt::ui::kCenter,
                                             .box = {kParticleSize, kParticleSize}});
    effect.items.emplace_back(vt::ui::RectOf(shard.gameObject()), shard.gameObject().name());
  }
  return &fx;
}

}  // namespace

void RegisterFXShardRewardTemplate() {
  vt::Templates::Register(FXShardReward::kTemplate, BuildFXShardReward, {"icon_shard"});
}

// Dividing by the pair's length leaves only its direction: (0.3, 0.4) has length 0.5 and becomes
// (54, 72) at a boom_distance of 90. The zero test also keeps the division from running on a zero
// length.
vt::Vec2 FXShardReward::ScatterOffset(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  if (length <= 0.0f) return {0, boom_distance};
  return {x / length * boom_distance, y / length * boom_distance};
}

void FXShardReward::Play(vt::Vec2 start_pos, vt::Vec2 end_pos) {
  // The root moves first because the scatter offsets are relative to it, while the dive goes to
  // end_pos as a world position.
  gameObject().transform().setPosition(start_pos);
  for (vt::ui::Ref<vt::RectTransform>& item : items) {
    if (!item) continue;
    vt::RectTransform& rt = *item;
    // Position and scale are reset since a finished run leaves the particle at the end point with
    // scale 0.
    rt.setAnchoredPosition({0, 0});
    rt.transform().setLocalScale({1, 1});
    const vt::Vec2 offset = ScatterOffset(vt::Random::Range(-1.0f, 1.0f), vt::Random::Range(-1.0f, 1.0f));
    vt::Sequence seq = vt::Sequence::Create();
    seq.Append(vt::DOAnchorPos(rt, offset, kScatterSeconds).SetEase(vt::Ease::OutCubic));
    seq.Append(vt::DOMove(rt.transform(), end_pos, kFlySeconds).SetEase(vt::Ease::InQuad));
    // Joined to the move, so the shrinking runs during the dive and not after it.
    seq.Join(vt::DOScale(rt.transform(), 0.0f, kFlySeconds).SetEase(vt::Ease::InQuad));
    seq.SetTarget(&rt.gameObject());
  }
  vt::GameObject* self = &gameObject();
  // The life equals the whole sequence, 0.7 + 0.3 seconds. Lengthening either step without
  // kLifeSeconds would cut the dive short.
  vt::Timers::Delay(kLifeSeconds, [self] { vt::GameObject::Destroy(*self); }, self);
}
