// The skeletal-animation substitute: a Skeleton component builds its parts
// (child objects with sprite renderers) from shared SkeletonData and plays
// named animations on them.
//
//   auto& sk = obj.AddComponent<vt::Skeleton>(vt::LoadSkeletonAsset("hand"));  // <data>/anim/hand.json
//   sk.SetAnimation(0, "idle", /*loop=*/true);
//   sk.onComplete = [](int track, const std::string& name) { ... };   // non-looping ones
//   vt::DOTint(sk, injureColor, 0.1f).SetLoops(2, vt::LoopType::Yoyo);   // the injury flash
//
// Tracks: any number, from 0 up; each plays one animation. Every frame the
// pose starts from the parts' rest pose and each track, in increasing order,
// overrides the channels its animation keys. A track plays from time 0: the
// frame SetAnimation is called shows the first pose, later frames advance by
// the game's frame time times timeScale. A looping animation wraps; a
// non-looping one holds its last pose and reports onComplete once.
//
// The tint multiplies the colour of every part (like a material colour), so a
// tween on it flashes the whole skeleton; Tweens::Kill(&skeleton) stops those.
//
// Parts get their sprites from the sprite source (Assets::GetSprite by default,
// so the keys must be loaded first); a missing sprite is logged once and the
// part is left blank.
//
// Depends on: skeleton_data.h, engine/render/sprite_renderer.h,
// engine/assets/assets.h, engine/scene, engine/time/clock.h, engine/tween/tween.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace vt {

class SpriteRenderer;

class Skeleton : public Component {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }

  // Starts animation `name` on a track from its beginning. Answers false (with
  // a warning naming the skeleton) for an unknown animation or a negative
  // track; the track then keeps what it was playing.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Stops a track; its channels go back to the rest pose (or lower tracks).
  void ClearTrack(int track);
  // The animation on a track ("" when none).
  const std::string& animation(int track = 0) const;
  bool looping(int track = 0) const;
  // Seconds played on a track (not wrapped).
  float trackTime(int track = 0) const;
  // A non-looping animation that reached its end.
  bool complete(int track = 0) const;

  // Called once when a non-looping animation reaches its end. May start another.
  std::function<void(int track, const std::string& animation)> onComplete;

  float timeScale = 1;

  Color color() const { return color_; }
  void setColor(Color c);

  // Base sorting order of the parts (each adds its own order).
  int sortingOrder() const { return sorting_order_; }
  void setSortingOrder(int order);

  // The part object, or nullptr.
  GameObject* part(std::string_view name) const;
  SpriteRenderer* partRenderer(std::string_view name) const;

  // Where parts get their sprites; nullptr restores Assets::GetSprite.
  using SpriteSource = std::function<std::shared_ptr<Sprite>(std::string_view key)>;
  static void SetSpriteSource(SpriteSource source);

  // Advances the tracks by seconds and applies the pose now. LateUpdate calls
  // it with the frame time; tests and tools may call it directly.
  void Advance(float seconds);

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Track {
    const AnimationDef* anim = nullptr;
    std::string name;
    bool loop = false;
    uint64_t set_frame = 0;  // the frame it was set in: no advance then
    bool reported = false;  // onComplete already ran
    float time = 0;
  };
  struct Part {
    ObjectRef object;
    SpriteRenderer* renderer = nullptr;
    std::string sprite_key;  // the sprite shown now
  };

  void EnsureBuilt();
  void Step(float seconds, bool holdNew);
  void ApplyPose();
  void ShowSprite(Part& part, const std::string& key);
  const Track* track(int index) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Part> parts_;
  Color color_ = Color::white();
  int sorting_order_ = 0;
  bool built_ = false;
};

// A tween of the skeleton's tint, keyed to the skeleton and bound to its object.
Tween DOTint(Skeleton& skeleton, Color end, float duration);

}  // namespace vt
