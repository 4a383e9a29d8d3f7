// Camera rigs (priority, blending) and the confiner; see camera_rig.h.
//
// Depends on: camera_rig.h, camera.h, engine/physics/geometry.h,
// engine/time/clock.h, engine/core/log.h.
#include "engine/camera/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/physics/geometry.h"
#include "engine/time/clock.h"

namespace vt {
namespace {

// Chooses one rig per frame and writes its view into the main camera, with shared state
// remembering the live rig and the blend between frames. UpdateAll first computes the confined
// view of each participating rig, then picks the winner, starts a blend if the winner changed, and
// finally sets the camera's position and size. Rigs add and remove themselves in the shared list
// as they are constructed and destroyed. The confiner shrinks its convex bounds by the view's
// reach and takes the nearest centre left.
struct RigState {
  std::vector<CameraRig*> rigs;
  uint64_t next_activation = 1;
  CameraRig* live = nullptr;
  float blend_time = 1.0f;
  // The blend in progress: from a frozen view towards the live rig's view.
  bool blending = false;
  CameraView from;
  float elapsed = 0;
  float duration = 0;
};

RigState& rigState() {
  static RigState* s = new RigState;  // never destroyed; see camera.cpp
  return *s;
}

// Slope is zero at both ends, so a blend starts and stops without a jerk; t = 0.25 gives 0.0625 *
// 2.5 = 0.15625.
float SmoothStep(float t) {
  t = clamp01(t);
  return t * t * (3 - 2 * t);
}

CameraView Lerp(const CameraView& a, const CameraView& b, float t) {
  return {lerp(a.position, b.position, t), lerp(a.orthographicSize, b.orthographicSize, t)};
}

CameraRig* PickWinner() {
  CameraRig* best = nullptr;
  for (CameraRig* r : rigState().rigs) {
    if (!r->isActiveAndEnabled()) continue;
    if (!best || r->priority() > best->priority()) {
      best = r;
      continue;
    }
    // With priorities 10, 10 and 5 and activations 3, 7 and 9, the second rig wins: activation
    // counts only between equal priorities.
    if (r->priority() == best->priority() && r->activation() > best->activation()) best = r;
  }
  return best;
}

}  // namespace

CameraRig::CameraRig() { rigState().rigs.push_back(this); }

CameraRig::~CameraRig() {
  RigState& s = rigState();
  s.rigs.erase(std::remove(s.rigs.begin(), s.rigs.end(), this), s.rigs.end());
  // UpdateAll reads the outgoing rig's blend-out time through this pointer, so it must not outlive
  // the rig. With it null, the next winner cuts in.
  if (s.live == this) {
    s.live = nullptr;
    s.blending = false;
  }
}

// The counter only goes up, so enabled rigs have distinct numbers and ties resolve the same way
// whatever their list order.
void CameraRig::OnEnable() { activation_ = rigState().next_activation++; }

bool CameraRig::isLive() const { return rigState().live == this; }

void CameraRig::SetBlendTime(float seconds) { rigState().blend_time = std::max(0.0f, seconds); }
float CameraRig::blendTime() { return rigState().blend_time; }
bool CameraRig::blending() { return rigState().blending; }
CameraRig* CameraRig::live() { return rigState().live; }
const std::vector<CameraRig*>& CameraRig::All() { return rigState().rigs; }

void CameraRig::UpdateAll() {
  RigState& s = rigState();
  Camera* cam = Camera::main();
  float aspect = cam ? cam->aspect() : 9.0f / 16.0f;

  for (CameraRig* r : s.rigs) {
    if (!r->isActiveAndEnabled()) continue;
    CameraView v{r->gameObject().transform().position(), r->orthographic_size_};
    if (auto* conf = r->gameObject().GetComponent<CameraConfiner>(); conf && conf->isActiveAndEnabled()) {
      Vec2 confined = conf->Confine(v.position, {v.orthographicSize * aspect, v.orthographicSize});
      // Measured from the rig's own position, which stays untouched: the confiner moves only the
      // view, so a rig left outside the bounds reports a displacement again next frame.
      conf->displacement_ = confined - v.position;
      conf->displaced_ = conf->displacement_.length() > 1e-4f;
      v.position = confined;
    }
    r->view_ = v;
  }

  CameraRig* winner = PickWinner();
  if (!winner) {
    s.live = nullptr;
    s.blending = false;
    return;
  }
  if (!cam) {
    // Recording the winner without a camera means that a camera appearing later finds it already
    // live and starts no new blend.
    s.live = winner;
    return;
  }
  Transform& t = cam->gameObject().transform();
  if (winner != s.live) {
    float duration = s.blend_time;
    if (s.live && s.live->blend_out_ >= 0) duration = s.live->blend_out_;
    // Checked last so that the incoming rig's time overrides the outgoing one's; a negative value
    // leaves the earlier choice standing.
    if (winner->blend_in_ >= 0) duration = winner->blend_in_;
    s.blending = s.live != nullptr && duration > 0;
    // Taken from the camera itself, not from the old rig's view, so a change halfway through a
    // blend continues from what is on screen without a jump.
    s.from = {t.position(), cam->orthographicSize()};
    s.elapsed = 0;
    s.duration = duration;
    s.live = winner;
    vt::log::debug("camera", "following rig '" + winner->gameObject().path() + "'");
  }
  CameraView out = winner->view_;
  if (s.blending) {
    // Runs in the frame of the change too, so the blend already advances by one delta. The target
    // is the winner's current view, so a moving rig is still met exactly at the end. The division
    // below is sound because blending is only set with a positive duration.
    s.elapsed += Clock::deltaTime();
    float f = s.elapsed / s.duration;
    if (f >= 1) {
      s.blending = false;
    } else {
      out = Lerp(s.from, out, SmoothStep(f));
    }
  }
  t.setPosition(out.position);
  cam->setOrthographicSize(out.orthographicSize);
}

// ---------------------------------------------------------------- confiner

void CameraConfiner::setBoundingBox(Rect b) {
  // Corners run counter-clockwise from the lower left; Confine needs that order for its normals to
  // point outward.
  hull_ = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
  if (b.w <= 0 || b.h <= 0) hull_.clear();
}

void CameraConfiner::setBoundingPolygon(std::vector<Vec2> points) {
  // Must be tested before the next line, which moves the points away.
  bool convex = geom::IsConvex(points);
  hull_ = geom::ConvexHull(std::move(points));
  if (hull_.size() < 3) {
    vt::log::warning("camera", "confiner bounds need at least three points that enclose an area; ignored");
    hull_.clear();
    return;
  }
  if (!convex) vt::log::warning("camera", "confiner bounds are not convex; using their convex hull");
}

Vec2 CameraConfiner::Confine(Vec2 center, Vec2 half) const {
  if (!hasBounds()) return center;
  Rect box = geom::Bounds(hull_);
  // On an axis where the bounds are smaller than the view, the view cannot
  // fit; centring it shows an even margin on both sides.
  bool fix_x = box.w < 2 * half.x;
  bool fix_y = box.h < 2 * half.y;
  // A centred axis gets zero reach; otherwise opposite edges would cross and clip away every
  // centre. Bounds 4 wide with a half width of 3 are such a case, as 4 < 6.
  Vec2 h{fix_x ? 0 : half.x, fix_y ? 0 : half.y};
  Vec2 c{fix_x ? box.center().x : center.x, fix_y ? box.center().y : center.y};

  // The centres whose view lies inside the convex bounds: each edge's
  // half-plane moved inwards by the view's reach along that edge's normal.
  std::vector<Vec2> allowed = hull_;
  for (size_t i = 0, n = hull_.size(); i < n && !allowed.empty(); ++i) {
    Vec2 e = hull_[(i + 1) % n] - hull_[i];
    Vec2 normal = Vec2{e.y, -e.x}.normalized();  // outward for counter-clockwise bounds
    // The farthest a corner of the view extends along this normal. For a box from 0 to 20 in x and
    // a half width of 3, the right edge has normal (1, 0) and reach 3, so centres are limited to x
    // <= 17.
    float reach = std::fabs(normal.x) * h.x + std::fabs(normal.y) * h.y;
    allowed = geom::ClipHalfPlane(allowed, normal, normal.dot(hull_[i]) - reach);
  }
  // Slanted edges can leave no valid centre even when the bounding box is large enough on both
  // axes; the middle of that box is used then.
  Vec2 out = allowed.empty() ? box.center() : geom::ClosestPointConvex(allowed, c);
  // The nearest point on a slanted shape may have drifted off the centred axis, so the centre is
  // imposed again.
  if (fix_x) out.x = box.center().x;
  if (fix_y) out.y = box.center().y;
  return out;
}

}  // namespace vt
