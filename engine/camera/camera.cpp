// The main camera and its world/screen conversions; see camera.h.
//
// Depends on: camera.h, camera_rig.h, engine/platform/platform.h.
#include "engine/camera/camera.h"

#include <algorithm>

#include "engine/camera/camera_rig.h"
#include "engine/platform/platform.h"

namespace vt {
namespace {

// Keeps one process-wide list of cameras and one output size, and derives the conversions from
// them. A camera registers itself when constructed, and main() searches that list. Screen size
// leads to a viewport through ViewportFor, and the viewport height with the orthographic size
// gives the pixels per world unit used in both directions. Nothing is cached, so a new size or a
// moved camera counts from the next call.
struct CameraState {
  std::vector<Camera*> cameras;
  bool size_set = false;
  Vec2 screen{540, 960};
};

// Never destroyed, for the same reason as the collider registry: cameras may
// be freed while static objects are being torn down at exit.
CameraState& cameraState() {
  static CameraState* s = new CameraState;
  return *s;
}

constexpr float kPortraitAspect = 9.0f / 16.0f;

}  // namespace

Camera::Camera() { cameraState().cameras.push_back(this); }

Camera::~Camera() {
  auto& v = cameraState().cameras;
  // std::remove keeps the remaining cameras in construction order, which main() relies on to
  // decide which one is first.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Camera*>& Camera::All() { return cameraState().cameras; }

Camera* Camera::main() {
  Camera* any = nullptr;
  for (Camera* c : cameraState().cameras) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!any) any = c;
  }
  return any;
}

void Camera::setOrthographicSize(float halfHeight) {
  // A zero size would make pixelsPerUnit and both point conversions divide by zero.
  if (halfHeight > 0) orthographic_size_ = halfHeight;
}

void Camera::SetScreenSize(Vec2 px) {
  if (px.x <= 0 || px.y <= 0) return;  // a minimised window reports nothing useful
  cameraState().screen = px;
  cameraState().size_set = true;
}

Vec2 Camera::screenSize() {
  if (cameraState().size_set) return cameraState().screen;
  Platform& p = Platform::Instance();
  if (p.initialized()) {
    Vec2 out = p.outputSize();
    if (out.x > 0 && out.y > 0) return out;
  }
  return cameraState().screen;
}

Rect Camera::ViewportFor(Vec2 px) {
  if (px.x <= 0 || px.y <= 0) return {0, 0, 1, 1};
  if (px.x / px.y <= kPortraitAspect) return {0, 0, px.x, px.y};
  // For 1920 x 1080, w is 607.5 and the left bar is (1920 - 607.5) / 2 = 656.25 pixels.
  float w = px.y * kPortraitAspect;
  return {(px.x - w) * 0.5f, 0, w, px.y};
}

Rect Camera::pixelRect() const { return ViewportFor(screenSize()); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.w / r.h;
}

float Camera::pixelsPerUnit() const { return pixelRect().h / (2 * orthographic_size_); }

Vec2 Camera::halfExtents() const { return {orthographic_size_ * aspect(), orthographic_size_}; }

Rect Camera::viewRect() const {
  Vec2 c = gameObject().transform().position();
  Vec2 h = halfExtents();
  return Rect::from_min_max(c - h, c + h);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Rect vp = pixelRect();
  float ppu = vp.h / (2 * orthographic_size_);
  Vec2 d = world - gameObject().transform().position();
  // World y grows upwards and screen y downwards, hence the minus. With a 540 x 960 viewport and
  // size 5, ppu is 96, so a point 1 right and 2 above the centre lands at (366, 288).
  return {vp.x + vp.w * 0.5f + d.x * ppu, vp.y + vp.h * 0.5f - d.y * ppu};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Rect vp = pixelRect();
  float ppu = vp.h / (2 * orthographic_size_);
  Vec2 c = gameObject().transform().position();
  return {c.x + (screen.x - vp.x - vp.w * 0.5f) / ppu, c.y - (screen.y - vp.y - vp.h * 0.5f) / ppu};
}

void Camera::LateUpdateAll() { CameraRig::UpdateAll(); }

}  // namespace vt
