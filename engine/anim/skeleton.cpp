// The Skeleton component: parts, tracks, pose and tint; see skeleton.h.
//
// Depends on: skeleton.h, engine/render/sprite_renderer.h, engine/assets/assets.h,
// engine/time/clock.h, engine/core/log.h.
#include "engine/anim/skeleton.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"

namespace vt {
namespace {

// Turns shared skeleton data into child objects with sprite renderers and poses them from keyed
// animations on numbered tracks. EnsureBuilt makes the parts once, in Awake or in the first call
// that needs them, and fills parts_ in the order of data_->parts, so one index serves both.
// LateUpdate and Advance both go through Step, which moves the track times, calls ApplyPose and
// then reports finished animations. ApplyPose works out the whole pose afresh from rest values and
// tracks, so SetAnimation and ClearTrack can call it at once.
Skeleton::SpriteSource& spriteSource() {
  static Skeleton::SpriteSource* source = new Skeleton::SpriteSource;
  return *source;
}

std::shared_ptr<Sprite> FindSprite(std::string_view key) {
  // A source that is set replaces Assets::GetSprite entirely: if it returns null, there is no
  // second lookup.
  if (spriteSource()) return spriteSource()(key);
  return Assets::GetSprite(key);
}

const std::string kNoAnimation;

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Keeps data_ non-null for the other methods; null input gives a skeleton without parts, on
  // which SetAnimation answers false.
  if (!data_) data_ = std::make_shared<SkeletonData>();
}

void Skeleton::SetSpriteSource(SpriteSource source) { spriteSource() = std::move(source); }

void Skeleton::Awake() { EnsureBuilt(); }

void Skeleton::EnsureBuilt() {
  if (built_) return;
  // Set before any object is created, so a nested call returns at once instead of building the
  // parts twice.
  built_ = true;
  // Parts come before their children in the data (Validate checks it), so
  // every parent object exists by the time its children are made.
  std::vector<GameObject*> made;
  for (const PartDef& def : data_->parts) {
    int parent = data_->PartIndex(def.parent);
    // made runs parallel to data_->parts, so the parent's index finds its object; -1 falls back to
    // the skeleton's own object.
    GameObject* under = parent >= 0 && parent < static_cast<int>(made.size()) ? made[parent] : &gameObject();
    GameObject& obj = GameObject::Create(def.name, under);
    obj.setLayer(gameObject().layer());
    SpriteRenderer& r = obj.AddComponent<SpriteRenderer>();
    r.setSize(def.size);
    r.setColor(def.color);
    r.sortingOrder = sorting_order_ + def.order;
    made.push_back(&obj);
    parts_.push_back({ObjectRef(&obj), &r, ""});
    ShowSprite(parts_.back(), def.sprite);
  }
  ApplyPose();
}

void Skeleton::ShowSprite(Part& part, const std::string& key) {
  // ApplyPose comes here for each part every time, so an unchanged key stops early. Empty keys go
  // on, because a new part also starts with an empty key and its renderer still has to be set up.
  if (part.sprite_key == key && !key.empty()) return;
  // Stored before the lookup, so a missing sprite is not searched for and logged again on every
  // pose while the key stays the same.
  part.sprite_key = key;
  if (key.empty()) {
    part.renderer->set_enabled(true);
    part.renderer->setSprite(nullptr);
    return;
  }
  std::shared_ptr<Sprite> sprite = FindSprite(key);
  if (!sprite) {
    vt::log::warning("anim", "skeleton '" + gameObject().path() + "': sprite '" + key + "' is not loaded");
    part.renderer->set_enabled(false);
    return;
  }
  part.renderer->set_enabled(true);
  part.renderer->setSprite(std::move(sprite));
}

bool Skeleton::SetAnimation(int index, std::string_view name, bool loop) {
  EnsureBuilt();
  const AnimationDef* anim = data_->Find(name);
  if (!anim || index < 0) {
    vt::log::warning("anim", "skeleton '" + gameObject().path() + "' (" + data_->source + "): no animation '" +
                                 std::string(name) + "' for track " + std::to_string(index));
    return false;
  }
  // Starting track 2 on a fresh skeleton also makes tracks 0 and 1; they have no animation, and
  // Step and ApplyPose skip them.
  if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(index + 1);
  Track& t = tracks_[index];
  // Replacing the whole Track resets time and reported, so starting the same animation again
  // replays it and reports its end again.
  t = Track{anim, std::string(name), loop, Clock::frameCount(), false, 0};
  ApplyPose();
  return true;
}

void Skeleton::ClearTrack(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return;
  // The slot is emptied, not erased, so higher tracks keep their numbers.
  tracks_[index] = Track{};
  ApplyPose();
}

const Skeleton::Track* Skeleton::track(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size() || !tracks_[index].anim) return nullptr;
  return &tracks_[index];
}

const std::string& Skeleton::animation(int index) const {
  const Track* t = track(index);
  return t ? t->name : kNoAnimation;
}
bool Skeleton::looping(int index) const {
  const Track* t = track(index);
  return t && t->loop;
}
float Skeleton::trackTime(int index) const {
  const Track* t = track(index);
  return t ? t->time : 0;
}
bool Skeleton::complete(int index) const {
  const Track* t = track(index);
  // A non-looping animation of zero length is complete as soon as it is set, before onComplete has
  // run.
  return t && !t->loop && t->time >= t->anim->duration;
}

void Skeleton::setColor(Color c) {
  color_ = c;
  // Before the parts exist this loop does nothing; the stored colour reaches them through the
  // ApplyPose at the end of EnsureBuilt.
  for (Part& p : parts_) {
    if (p.object) p.renderer->setTint(c);
  }
}

void Skeleton::setSortingOrder(int order) {
  EnsureBuilt();
  sorting_order_ = order;
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].object) parts_[i].renderer->sortingOrder = order + data_->parts[i].order;
  }
}

GameObject* Skeleton::part(std::string_view name) const {
  int i = data_->PartIndex(name);
  if (i < 0 || static_cast<size_t>(i) >= parts_.size()) return nullptr;
  return parts_[i].object.get();
}

SpriteRenderer* Skeleton::partRenderer(std::string_view name) const {
  int i = data_->PartIndex(name);
  if (i < 0 || static_cast<size_t>(i) >= parts_.size() || !parts_[i].object) return nullptr;
  return parts_[i].renderer;
}

void Skeleton::LateUpdate() { Step(Clock::deltaTime() * timeScale, true); }

void Skeleton::Advance(float seconds) { Step(seconds, false); }

void Skeleton::Step(float seconds, bool holdNew) {
  EnsureBuilt();
  // Names are copied because a listener may call SetAnimation, which can resize tracks_ and
  // overwrite the Track they came from.
  std::vector<std::pair<int, std::string>> finished;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.anim) continue;
    if (holdNew && t.set_frame == Clock::frameCount()) continue;  // its first frame shows the first pose
    t.time += std::max(0.0f, seconds);
    // With duration 0.2 and steps of 0.15, time reaches 0.15 and then 0.30: the second step
    // reports the end, and reported silences later ones.
    if (!t.loop && !t.reported && t.time >= t.anim->duration) {
      t.reported = true;
      finished.emplace_back(static_cast<int>(i), t.name);
    }
  }
  ApplyPose();
  // Reported after the pose so a listener that starts the next animation
  // sees the finished one's last pose replaced by its own first.
  for (const auto& [index, name] : finished) {
    if (onComplete) onComplete(index, name);
  }
}

void Skeleton::ApplyPose() {
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    GameObject* obj = part.object.get();
    if (!obj) continue;
    const PartDef& def = data_->parts[i];
    Vec2 pos = def.position, scale = def.scale;
    float rot = def.rotation;
    Color color = def.color;
    const std::string* sprite = &def.sprite;
    for (const Track& t : tracks_) {
      if (!t.anim) continue;
      const PartTrack* keys = t.anim->Track(def.name);
      if (!keys) continue;
      float at = t.time;
      // With duration 0.2 and time 0.5, a looping track samples at about 0.1 and a non-looping one
      // at 0.2. Zero duration is left out because fmod by zero gives NaN.
      if (t.anim->duration > 0) at = t.loop ? std::fmod(t.time, t.anim->duration) : std::min(t.time, t.anim->duration);
      if (!keys->position.empty()) pos = SampleKeys(keys->position, at);
      if (!keys->rotation.empty()) rot = SampleKeys(keys->rotation, at);
      if (!keys->scale.empty()) scale = SampleKeys(keys->scale, at);
      if (!keys->color.empty()) color = SampleKeys(keys->color, at);
      if (!keys->sprite.empty()) sprite = &SampleKeys(keys->sprite, at);
    }
    Transform& tr = obj->transform();
    tr.setLocalPosition(pos);
    tr.setLocalRotation(rot);
    tr.setLocalScale(scale);
    part.renderer->setColor(color);
    part.renderer->setTint(color_);
    ShowSprite(part, *sprite);
  }
}

Tween DOTint(Skeleton& skeleton, Color end, float duration) {
  Skeleton* s = &skeleton;
  return Tween::To([s] { return s->color(); }, [s](Color c) { s->setColor(c); }, end, duration)
      .SetTarget(&skeleton.gameObject())
      .SetKey(s);
}

}  // namespace vt
