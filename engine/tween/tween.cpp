// The tween facility: the tween list, stepping, sequences, kill and the helpers.
//
// Index:
//   [eases]      EaseValue
//   [core]       TweenCore, the list, start / render / finish
//   [sequences]  timeline rendering
//   [handles]    Tween, Sequence, Tweens
//   [helpers]    transform and getter/setter helpers, punch
//
// A tween that is bound to an object is checked before every value it writes:
// its setter holds a reference to that object, which is freed at the end of the
// frame in which it was destroyed.
//
// Depends on: tween.h, engine/scene (bound objects), engine/core/log.h.
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace vt {

// ---------------------------------------------------------------------------
// [eases]
// ---------------------------------------------------------------------------

namespace {
constexpr float kPi = 3.14159265358979f;
// Elapsed time is a sum of frame steps; a microsecond of slack keeps a callback
// placed at 1.0 s from slipping to the next frame when the sum lands just short.
constexpr double kTolerance = 1e-6;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float EaseValue(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: { float u = t - 1; return 1 + (kBack + 1) * u * u * u + kBack * u * u; }
    case Ease::InOutBack: {
      if (t < 0.5f) { float u = 2 * t; return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2; }
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
  }
  return t;
}

// ---------------------------------------------------------------------------
// [core]
// ---------------------------------------------------------------------------

namespace detail {

struct TweenCore {
  enum class Kind { Value, Sequence };
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };

  Kind kind = Kind::Value;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loop_type = LoopType::Restart;
  bool relative = false;
  const void* key = nullptr;
  uint64_t bound = 0;

  std::function<void()> on_start;   // reads start values
  std::function<void(float)> apply;  // writes the value for an eased fraction
  std::function<void()> on_complete;
  std::function<void()> on_update;

  std::vector<Item> items;  // sequences
  double seq_length = 0;
  double last_start = 0;

  double elapsed = 0;
  int rendered_loop = 0;
  bool started = false;
  bool dead = false;
  bool paused = false;
  bool in_sequence = false;
  bool completed_in_sequence = false;
};

}  // namespace detail

namespace {

using detail::TweenCore;
using CorePtr = std::shared_ptr<TweenCore>;

struct TweenList {
  std::vector<CorePtr> list;
  int depth = 0;  // > 0 while Tick or Kill walks the list
};

// Never destroyed: setters of live tweens may refer to objects that static
// destruction at exit has already taken away.
TweenList& L() {
  static TweenList* tl = new TweenList();
  return *tl;
}

struct Walking {
  Walking() { ++L().depth; }
  ~Walking() { --L().depth; }
  Walking(const Walking&) = delete;
  Walking& operator=(const Walking&) = delete;
};

void CompactList() {
  if (L().depth > 0) return;
  std::erase_if(L().list, [](const CorePtr& c) { return c->dead || c->in_sequence; });
}

CorePtr NewCore(TweenCore::Kind kind, float duration) {
  auto core = std::make_shared<TweenCore>();
  core->kind = kind;
  core->duration = duration > 0 ? duration : 0;
  // A tween made by the hooks of objects a Reset is tearing down would outlive
  // the reset; it is born dead and never runs.
  if (World::Instance().tearingDown()) {
    core->dead = true;
    log::debug("tween", "not started: the world is being torn down");
    return core;
  }
  L().list.push_back(core);
  return core;
}

// The bound object is gone or on its way out: the setter must not run.
bool TargetGone(const TweenCore& c) {
  if (c.bound == 0) return false;
  GameObject* obj = World::Instance().Find(c.bound);
  return !obj || obj->destroyed();
}

double Length(const TweenCore& c) { return c.kind == TweenCore::Kind::Value ? c.duration : c.seq_length; }

double Total(const TweenCore& c) {
  if (c.loops < 0) return std::numeric_limits<double>::infinity();
  return Length(c) * (c.loops == 0 ? 1 : c.loops);
}

int FiniteLoops(const TweenCore& c) { return c.loops <= 0 ? 1 : c.loops; }

void Start(TweenCore& c) {
  c.started = true;
  if (c.on_start) c.on_start();
}

void Render(TweenCore& c, double pos, bool forward);

}  // namespace

// ---------------------------------------------------------------------------
// [sequences]
// ---------------------------------------------------------------------------

namespace {

void ResetPass(TweenCore& seq) {
  for (auto& item : seq.items) {
    item.fired = false;
    if (item.tween) item.tween->completed_in_sequence = false;
  }
}

// Puts every item of the sequence where it is at time t of one pass.
// Callbacks and child completions fire only on forward passes.
void RenderTimeline(TweenCore& seq, double t, bool forward) {
  for (size_t i = 0; i < seq.items.size() && !seq.dead; ++i) {
    auto& item = seq.items[i];
    if (!item.tween) {
      if (forward && !item.fired && t >= item.at - kTolerance) {
        item.fired = true;
        if (item.callback) item.callback();
      }
      continue;
    }
    TweenCore& ch = *item.tween;
    if (ch.dead) continue;
    double cp = t - item.at - ch.delay;
    if (cp < -kTolerance) {
      if (ch.started) Render(ch, 0, false);
      continue;
    }
    // A child whose object was destroyed must not start: its start reads the
    // current value through the getter, which would touch the freed object.
    if (TargetGone(ch)) {
      ch.dead = true;
      continue;
    }
    if (!ch.started) Start(ch);
    double total = Total(ch);
    if (cp < total - kTolerance) {
      Render(ch, cp < 0 ? 0 : cp, forward);
      if (ch.on_update) ch.on_update();
      continue;
    }
    Render(ch, total, forward);
    if (forward && !ch.completed_in_sequence) {
      ch.completed_in_sequence = true;
      if (ch.on_complete) ch.on_complete();
    }
  }
}

void RenderSequencePass(TweenCore& seq, int loop, double local) {
  double len = Length(seq);
  // Passes skipped over by a long step still run to their end first, so their
  // callbacks fire in order.
  while (seq.rendered_loop < loop && !seq.dead) {
    bool was_reversed = seq.loop_type == LoopType::Yoyo && seq.rendered_loop % 2 == 1;
    RenderTimeline(seq, was_reversed ? 0 : len, !was_reversed);
    ++seq.rendered_loop;
    ResetPass(seq);
  }
  bool reversed = seq.loop_type == LoopType::Yoyo && loop % 2 == 1;
  RenderTimeline(seq, reversed ? len - local : local, !reversed);
}

void Render(TweenCore& c, double pos, bool forward) {
  if (TargetGone(c)) {
    c.dead = true;
    return;
  }
  double len = Length(c);
  int loop = 0;
  double local = len;
  if (len > 0) {
    loop = static_cast<int>(std::floor(pos / len));
    local = pos - loop * len;
    if (c.loops >= 0 && loop >= FiniteLoops(c)) {
      loop = FiniteLoops(c) - 1;
      local = len;
    }
  }
  if (c.kind == TweenCore::Kind::Sequence) {
    RenderSequencePass(c, loop, local);
    return;
  }
  (void)forward;
  bool reversed = c.loop_type == LoopType::Yoyo && loop % 2 == 1;
  float t = len > 0 ? static_cast<float>(local / len) : 1.0f;
  if (reversed) t = 1 - t;
  if (c.apply) c.apply(EaseValue(c.ease, t));
}

void Finish(TweenCore& c) {
  c.dead = true;
  if (c.on_complete) c.on_complete();
}

// Sets the end value (for an endless loop: the end of one forward pass).
void JumpToEnd(TweenCore& c) {
  if (TargetGone(c)) return;
  if (!c.started) Start(c);
  if (c.loops >= 0) {
    Render(c, Total(c), true);
    return;
  }
  if (c.kind == TweenCore::Kind::Sequence) {
    RenderTimeline(c, Length(c), true);
    return;
  }
  if (c.apply) c.apply(EaseValue(c.ease, 1));
}

void KillCore(TweenCore& c, bool complete) {
  if (c.dead) return;
  if (!complete || TargetGone(c)) {
    c.dead = true;
    return;
  }
  JumpToEnd(c);
  if (c.dead) return;  // the target went away while it was being set
  Finish(c);
}

void Advance(TweenCore& c, float dt) {
  c.elapsed += dt;
  if (c.elapsed < c.delay - kTolerance) return;
  if (!c.started) Start(c);
  double pos = c.elapsed > c.delay ? c.elapsed - c.delay : 0.0;
  if (c.loops >= 0 && pos >= Total(c) - kTolerance) {
    Render(c, Total(c), true);
    if (c.dead) return;
    if (c.on_update) c.on_update();
    Finish(c);
    return;
  }
  Render(c, pos, true);
  if (!c.dead && c.on_update) c.on_update();
}

}  // namespace

// ---------------------------------------------------------------------------
// [handles]
// ---------------------------------------------------------------------------

namespace {

float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  struct Values {
    T from{};
    T to{};
    T param{};
  };
  auto values = std::make_shared<Values>();
  values->param = end;
  values->to = end;
  CorePtr core = NewCore(TweenCore::Kind::Value, duration);
  TweenCore* raw = core.get();  // the closures live in the core, so a raw pointer is safe
  core->on_start = [values, getter = std::move(getter), raw] {
    values->from = getter ? getter() : T{};
    values->to = raw->relative ? Add(values->from, values->param) : values->param;
  };
  core->apply = [values, setter = std::move(setter)](float f) {
    if (!setter) return;
    // The ends are written exactly: from + (to - from) * 1 can miss `to` by a
    // rounding step, and code that waits for an opacity of exactly 0 would wait forever.
    if (f == 1.0f) {
      setter(values->to);
    } else if (f == 0.0f) {
      setter(values->from);
    } else {
      setter(lerp(values->from, values->to, f));
    }
  };
  return Tween(core);
}

}  // namespace

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return MakeValue<float>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration) {
  return MakeValue<Vec2>(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
  return MakeValue<Color>(std::move(g), std::move(s), end, duration);
}

Tween Tween::Custom(std::function<void()> start, std::function<void(float)> apply, float duration) {
  CorePtr core = NewCore(TweenCore::Kind::Value, duration);
  core->on_start = std::move(start);
  core->apply = std::move(apply);
  return Tween(core);
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!core_) return *this;
  core_->loops = loops < 0 ? -1 : loops;
  core_->loop_type = type;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}
Tween& Tween::SetTarget(const GameObject* obj) {
  if (!core_) return *this;
  core_->key = obj;
  core_->bound = obj ? obj->id() : 0;
  if (obj && obj->destroyed()) core_->dead = true;
  return *this;
}
Tween& Tween::SetKey(const void* key) {
  if (core_) core_->key = key;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->on_complete = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->on_update = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->in_sequence) return;
  Walking walking;
  KillCore(*core_, complete);
}
void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
bool Tween::active() const { return core_ && !core_->dead; }
bool Tween::playing() const { return active() && !core_->paused; }
float Tween::duration() const { return core_ ? static_cast<float>(Length(*core_)) : 0.0f; }
float Tween::elapsed() const {
  if (!core_) return 0;
  double e = core_->elapsed - core_->delay;
  return e > 0 ? static_cast<float>(e) : 0.0f;
}
const void* Tween::key() const { return core_ ? core_->key : nullptr; }

Sequence Sequence::Create() {
  Sequence s;
  s.core_ = NewCore(TweenCore::Kind::Sequence, 0);
  return s;
}

Sequence& Sequence::Insert(float at, Tween t) {
  if (!core_ || !t.core()) return *this;
  TweenCore* child = t.core();
  if (child->in_sequence || child->dead || child == core_.get()) {
    log::warning("tween", "a tween that is finished or already in a sequence cannot be added to one");
    return *this;
  }
  child->in_sequence = true;
  if (child->loops < 0) child->loops = 1;  // an endless tween would never let the sequence end
  double at_d = at > 0 ? at : 0;
  core_->items.push_back({at_d, t.shared(), {}, false});
  double end = at_d + child->delay + Total(*child);
  if (end > core_->seq_length) core_->seq_length = end;
  CompactList();
  return *this;
}

Sequence& Sequence::Append(Tween t) {
  if (!core_) return *this;
  double at = core_->seq_length;
  core_->last_start = at;
  return Insert(static_cast<float>(at), std::move(t));
}

Sequence& Sequence::Join(Tween t) {
  if (!core_) return *this;
  return Insert(static_cast<float>(core_->last_start), std::move(t));
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_ && seconds > 0) core_->seq_length += seconds;
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (!core_) return *this;
  double at_d = at > 0 ? at : 0;
  core_->items.push_back({at_d, nullptr, std::move(fn), false});
  if (at_d > core_->seq_length) core_->seq_length = at_d;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (!core_) return *this;
  return InsertCallback(static_cast<float>(core_->seq_length), std::move(fn));
}

void Tweens::Kill(const void* key, bool complete) {
  if (!key) return;
  {
    Walking walking;
    size_t n = L().list.size();
    for (size_t i = 0; i < n; ++i) {
      CorePtr c = L().list[i];
      if (c->dead || c->in_sequence || c->key != key) continue;
      KillCore(*c, complete);
    }
  }
  CompactList();
}

void Tweens::Kill(const Transform& t, bool complete) { Kill(&t.gameObject(), complete); }

void Tweens::Kill(const Transform* t, bool complete) {
  if (t) Kill(&t->gameObject(), complete);
}

bool Tweens::IsTweening(const void* key) {
  for (const CorePtr& c : L().list) {
    if (!c->dead && !c->in_sequence && c->key == key) return true;
  }
  return false;
}

size_t Tweens::count() {
  size_t n = 0;
  for (const CorePtr& c : L().list) n += (!c->dead && !c->in_sequence) ? 1 : 0;
  return n;
}

void Tweens::Tick(float dt) {
  {
    Walking walking;
    // Tweens made during this walk (by a callback) start moving next frame.
    size_t n = L().list.size();
    for (size_t i = 0; i < n; ++i) {
      CorePtr c = L().list[i];  // a copy: callbacks may change the list
      if (c->dead || c->in_sequence || c->paused) continue;
      if (TargetGone(*c)) {
        c->dead = true;
        continue;
      }
      Advance(*c, dt);
    }
  }
  CompactList();
}

void Tweens::Clear() {
  for (const CorePtr& c : L().list) c->dead = true;
  CompactList();
}

// ---------------------------------------------------------------------------
// [helpers]
// ---------------------------------------------------------------------------

Tween DOMove(Transform& t, Vec2 world_end, float duration) {
  return BoundTween(t, &Transform::position, &Transform::setPosition, world_end, duration);
}

Tween DOLocalMove(Transform& t, Vec2 end, float duration) {
  return BoundTween(t, &Transform::localPosition, &Transform::setLocalPosition, end, duration);
}

Tween DOLocalMoveBy(Transform& t, Vec2 offset, float duration) { return DOLocalMove(t, offset, duration).SetRelative(); }

Tween DORotate(Transform& t, float world_degrees, float duration) {
  return BoundTween(t, &Transform::rotation, &Transform::setRotation, world_degrees, duration);
}

Tween DOLocalRotate(Transform& t, float degrees, float duration) {
  return BoundTween(t, &Transform::localRotation, &Transform::setLocalRotation, degrees, duration);
}

Tween DOScale(Transform& t, Vec2 end, float duration) {
  return BoundTween(t, &Transform::localScale, &Transform::setLocalScale, end, duration);
}

Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vec2{end, end}, duration); }

namespace {

// A decaying swing: half-waves of a sine whose height falls linearly to 0 at
// the end; the half-waves on the far side of rest are scaled by elasticity.
// Exactly 0 at f = 1, so a completed punch is back at rest.
float PunchCurve(float f, int halves, float elasticity) {
  if (f <= 0 || f >= 1) return 0;
  float s = std::sin(kPi * static_cast<float>(halves) * f);
  float height = 1 - f;
  return s >= 0 ? s * height : s * height * clamp01(elasticity);
}

}  // namespace

Tween DOPunch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch, float duration, int vibrato,
              float elasticity) {
  // vibrato counts swings per second: taken per punch, ten swings in a 0.2 s
  // bounce would be faster than the frame rate can show and come out as noise.
  long swings = std::lround(static_cast<double>(vibrato) * (duration > 0 ? duration : 0));
  int halves = 2 * static_cast<int>(swings < 1 ? 1 : swings);
  auto rest = std::make_shared<Vec2>();
  auto start = [rest, getter = std::move(getter)] { *rest = getter ? getter() : Vec2{}; };
  auto apply = [rest, setter = std::move(setter), punch, halves, elasticity](float f) {
    if (!setter) return;
    if (f >= 1) {
      setter(*rest);
      return;
    }
    setter(*rest + punch * PunchCurve(f, halves, elasticity));
  };
  return Tween::Custom(std::move(start), std::move(apply), duration).SetEase(Ease::Linear);
}

Tween DOPunchScale(Transform& t, Vec2 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  return DOPunch([p] { return p->localScale(); }, [p](Vec2 v) { p->setLocalScale(v); }, punch, duration, vibrato,
                 elasticity)
      .SetTarget(&t.gameObject());
}

Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return Tween::To(std::move(getter), std::move(setter), end, duration);
}

Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
  auto get_alpha = [getter] { return getter ? getter().a : 0.0f; };
  auto set_alpha = [getter, setter = std::move(setter)](float a) {
    if (!setter) return;
    Color c = getter ? getter() : Color{};
    c.a = a;
    setter(c);
  };
  return Tween::To(std::function<float()>(get_alpha), std::function<void(float)>(set_alpha), alpha, duration);
}

Tween DOFade(std::function<float()> getter, std::function<void(float)> setter, float alpha, float duration) {
  return Tween::To(std::move(getter), std::move(setter), alpha, duration);
}

Tween DOSize(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
  return Tween::To(std::move(getter), std::move(setter), end, duration);
}

}  // namespace vt
