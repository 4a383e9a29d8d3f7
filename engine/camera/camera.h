// The main camera: an orthographic view of the world and the conversions
// between world points and screen pixels.
//
// A Camera component sits on a scene object; the object's position is the
// centre of the view and orthographicSize is half the view's height in world
// units (the width follows the viewport's aspect). Cameras do not rotate.
//
// Screen space is output pixels, origin top-left, y down (the convention of
// vt::Input and vt::Renderer). The camera draws into a viewport of the
// output: the whole output for a portrait window, and for a window wider than
// 9:16 the same centred portrait area the UI canvas uses, with bars left and
// right, so world and UI stay lined up.
//
// Each frame, in the late-update phase, the app runner calls
// Camera::LateUpdateAll(): camera rigs (camera_rig.h) choose the winner by
// priority, blend and confine, and the result is written into the main camera.
//
// Depends on: engine/scene/game_object.h, engine/platform/platform.h (output
// size, when no size was set).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The camera drawing the world: the first participating camera tagged
  // "MainCamera", else the first participating camera, else nullptr.
  static Camera* main();

  float orthographicSize() const { return orthographic_size_; }
  // Ignored unless positive.
  void setOrthographicSize(float halfHeight);

  // The viewport in output pixels (x, y top-left corner, y down).
  Rect pixelRect() const;
  // Width over height of the viewport.
  float aspect() const;
  // Output pixels per world unit.
  float pixelsPerUnit() const;
  // Half width and half height of the view in world units.
  Vec2 halfExtents() const;
  // The visible world rectangle (x, y lower-left, y up).
  Rect viewRect() const;

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;

  // The view ray through a screen point, for vt::Physics::Raycast. The view
  // looks straight into this flat world, so the ray starts at the world point
  // under the pixel and has no direction within the plane: a ray cast with it
  // answers the collider under that point.
  struct Ray {
    Vec2 origin;
    Vec2 direction;
  };
  Ray ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint(screen), {0, 0}}; }

  // The output size in pixels the cameras work with. Set by the app runner
  // (and by tests); until then the platform's output size, or 540 x 960.
  static void SetScreenSize(Vec2 px);
  static Vec2 screenSize();
  // The portrait viewport for an output of that size (see the file comment).
  static Rect ViewportFor(Vec2 screenPx);

  // The camera phase of the frame: rigs, blends and confiners.
  static void LateUpdateAll();

  static const std::vector<Camera*>& All();

 private:
  float orthographic_size_ = 5;
};

}  // namespace vt
