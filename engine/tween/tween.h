// Tweens: values animated over time through a getter and a setter, with eases,
// delays, loops, sequences and completion callbacks.
//
//   vt::DOScale(obj.transform(), 1.2f, 0.2f).SetEase(vt::Ease::OutBack).OnComplete([] { ... });
//   vt::DOLocalRotate(t, 30, 1.5f).SetEase(vt::Ease::InOutQuad).SetLoops(-1, vt::LoopType::Yoyo);
//   auto seq = vt::Sequence::Create();
//   seq.Append(vt::DOFade(get, set, 0, 0.3f)).AppendInterval(1).AppendCallback([] { ... });
//   vt::Tweens::Kill(&obj, /*complete=*/true);
//
// Rules:
// - Start values are read when a tween starts (after its delay; for a tween in
//   a sequence, when the sequence reaches it), so tweens queued one after the
//   other on the same property chain smoothly.
// - Every tween advances in the tween phase of each frame by Clock::deltaTime(),
//   including the frame it was made in; it is not advanced while paused.
// - The default ease is OutQuad.
// - A tween has a key (SetKey, any pointer) for Tweens::Kill, and may be bound to
//   a GameObject (SetTarget), which also makes the object its key: the tween dies
//   (without completing) when that object is destroyed. The transform helpers
//   bind to the transform's object.
// - Kill(complete = true) sets the end value (for an endless loop: the value at the
//   end of one pass) and runs OnComplete once; Kill(false) leaves the value where
//   it is and runs nothing.
// - Handles are cheap to copy; calls on a finished or killed tween do nothing.
//
// Depends on: engine/core/math.h, engine/scene (targets), engine/time/clock.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"

namespace vt {

class GameObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack, InSine, OutSine, InOutSine };

// The eased fraction for t in [0, 1]; back eases leave [0, 1] on purpose.
float EaseValue(Ease ease, float t);

// Restart: every pass runs start → end. Yoyo: passes alternate start → end and
// end → start (the ease is mirrored too).
enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  // A tween over a fraction: start runs when it starts (after the delay) and apply
  // gets the eased fraction on every step (1 at the end). For effects that are
  // not a straight interpolation.
  static Tween Custom(std::function<void()> start, std::function<void(float eased)> apply, float duration);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: number of passes; -1 (or any negative) loops forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset added to the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetTarget(const GameObject* obj);
  Tween& SetKey(const void* key);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);

  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Not yet finished or killed.
  bool active() const;
  bool playing() const;
  // One pass without the delay.
  float duration() const;
  // Time run since the delay ended.
  float elapsed() const;
  const void* key() const;
  explicit operator bool() const { return active(); }

  detail::TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// A tween made of tweens and callbacks placed on a timeline. A tween put in a
// sequence is driven by it alone (its own key no longer matters to Kill).
class Sequence : public Tween {
 public:
  static Sequence Create();
  Sequence& Append(Tween t);           // after everything so far
  Sequence& Join(Tween t);             // at the start of the last appended one
  Sequence& Insert(float at, Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 private:
  using Tween::Tween;
};

class Tweens {
 public:
  // Kills every running tween whose key is key (an object's pointer for bound tweens).
  static void Kill(const void* key, bool complete = false);
  // A transform stands for its object (tweens made by the helpers are keyed so).
  static void Kill(const Transform& t, bool complete = false);
  static void Kill(const Transform* t, bool complete = false);
  static bool IsTweening(const void* key);
  static size_t count();

  // The tween phase of a frame (vt::Frame calls it).
  static void Tick(float dt);
  // Drops every tween without running anything (World::Reset calls it).
  static void Clear();
};

// ---------------------------------------------------------------------------
// Helpers over transforms (bound to the transform's object) and over plain
// getters and setters (for UI properties: size, colour, opacity ...).
// ---------------------------------------------------------------------------

Tween DOMove(Transform& t, Vec2 world_end, float duration);
Tween DOLocalMove(Transform& t, Vec2 end, float duration);
// Moves by an offset from wherever the object is when the tween starts.
Tween DOLocalMoveBy(Transform& t, Vec2 offset, float duration);
Tween DORotate(Transform& t, float world_degrees, float duration);
Tween DOLocalRotate(Transform& t, float degrees, float duration);
Tween DOScale(Transform& t, Vec2 end, float duration);
Tween DOScale(Transform& t, float end, float duration);
// Shakes the scale by punch around its rest value and ends exactly at rest.
// vibrato: swings (out and back) per second, at least one in all; elasticity
// 0..1: how far the swings go back past the rest value (0: never). The swings
// shrink steadily to nothing at the end.
Tween DOPunchScale(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);

// Generic punch over any 2D property (anchored positions, sizes).
Tween DOPunch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch, float duration,
              int vibrato = 10, float elasticity = 1);
Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Fades only the alpha of a colour property.
Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
// Fades a plain opacity value (a canvas group's alpha).
Tween DOFade(std::function<float()> getter, std::function<void(float)> setter, float alpha, float duration);
Tween DOSize(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);

// A tween of one property of a component through the component's own getter
// and setter, bound to the component's object. The closures keep a plain
// pointer to the component; binding makes the tween die with the object, so
// that pointer is never used after the component is gone. The transform and
// UI helpers are made with it.
//   Tween DOLocalMove(Transform& t, Vec2 end, float d) {
//     return BoundTween(t, &Transform::localPosition, &Transform::setLocalPosition, end, d);
//   }
template <class C, class V>
Tween BoundTween(C& owner, V (C::*get)() const, void (C::*set)(V), std::type_identity_t<V> end, float duration) {
  C* p = &owner;
  return Tween::To(std::function<V()>([p, get] { return (p->*get)(); }),
                   std::function<void(V)>([p, set](V v) { (p->*set)(v); }), end, duration)
      .SetTarget(&owner.gameObject());
}

}  // namespace vt
