// World sprites drawn through the main camera; see sprite_renderer.h.
//
// Depends on: sprite_renderer.h, renderer.h, engine/camera/camera.h, engine/tween.
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/render/renderer.h"

namespace vt {
namespace {

struct SpriteRegistry {
  // Non-owning pointers: Register adds each renderer and the destructor takes it out, so no entry
  // outlives its object.
  std::vector<SpriteRenderer*> all;  // creation order
  uint64_t next_serial = 1;
};

SpriteRegistry& registry() {
  static SpriteRegistry* r = new SpriteRegistry;  // never destroyed: renderers may outlive statics at exit
  return *r;
}

bool Overlaps(const Rect& a, const Rect& b) {
  // Edges that only touch count as overlapping: a box ending at x = 2 meets one starting at x = 2.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

SpriteRenderer::SpriteRenderer() { Register(); }

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) { Register(); }

void SpriteRenderer::Register() {
  serial_ = registry().next_serial++;
  registry().all.push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
  auto& v = registry().all;
  // Erasing this way keeps the others in creation order, which DrawOrder relies on for ties;
  // swapping with the last entry would break that.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Vec2 SpriteRenderer::size() const {
  // A sprite whose pixelsPerUnit is zero or less falls back to size_, as if there were no sprite.
  if (sprite_ && sprite_->pixelsPerUnit > 0) return sprite_->worldSize();
  return size_;
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  Vec2 s = size();
  Vec2 pivot = sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f};
  // The pivot is a fraction of the size, measured from the bottom left. Size 2 x 4 with pivot
  // (0.5, 0) gives left -1, right 1, bottom 0, top 4.
  float left = -pivot.x * s.x, right = (1 - pivot.x) * s.x;
  float bottom = -pivot.y * s.y, top = (1 - pivot.y) * s.y;
  const Transform& t = gameObject().transform();
  out[0] = t.TransformPoint({left, top});
  out[1] = t.TransformPoint({right, top});
  out[2] = t.TransformPoint({right, bottom});
  out[3] = t.TransformPoint({left, bottom});
}

Rect SpriteRenderer::worldBounds() const {
  Vec2 c[4];
  WorldCorners(c);
  // Starting from a real corner, not zero, keeps the world origin out of the box.
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::from_min_max(lo, hi);
}

std::vector<SpriteRenderer*> SpriteRenderer::DrawOrder() {
  std::vector<SpriteRenderer*> out;
  for (SpriteRenderer* r : registry().all) {
    if (r->isActiveAndEnabled()) out.push_back(r);
  }
  // Creation order is the registry's order, so a stable sort keeps it for ties.
  std::stable_sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    // The layer decides first: layer 0 with order 50 still draws before layer 1 with order -3.
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

int SpriteRenderer::RenderAll(const Camera* camera) {
  if (!camera) camera = Camera::main();
  // Leaves before PushClip, so the clip stack stays balanced.
  if (!camera) return 0;
  Rect view = camera->viewRect();
  Renderer& out = Renderer::Instance();
  // In a landscape window the world shows only in the portrait area; the
  // bars beside it stay clear.
  out.PushClip(camera->pixelRect());
  int drawn = 0;
  for (SpriteRenderer* r : DrawOrder()) {
    Color c = r->color_ * r->tint_;
    if (c.a <= 0) continue;
    // The box of a rotated sprite is larger than its picture, so a sprite just outside a view
    // corner may still be drawn and counted.
    if (!Overlaps(r->worldBounds(), view)) continue;
    Vec2 corners[4];
    r->WorldCorners(corners);
    Quad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = camera->WorldToScreenPoint(corners[i]);
    if (r->sprite_ && r->sprite_->texture) {
      out.DrawSprite(*r->sprite_, q, c, r->flipX, r->flipY);
    } else {
      out.DrawQuad(q, c);
    }
    ++drawn;
  }
  out.PopClip();
  return drawn;
}

Tween DOColor(SpriteRenderer& r, Color end, float duration) {
  SpriteRenderer* p = &r;
  // Works on color_ alone, so a tint set meanwhile still multiplies the result. The lambdas hold a
  // raw pointer, so the renderer must be alive whenever they run.
  return Tween::To([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, end, duration)
      .SetTarget(&r.gameObject())
      .SetKey(p);
}

Tween DOFade(SpriteRenderer& r, float alpha, float duration) {
  SpriteRenderer* p = &r;
  return vt::DOFade([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, alpha, duration)
      .SetTarget(&r.gameObject())
      .SetKey(p);
}

}  // namespace vt
