// Camera rigs and the confiner: the main camera follows the rig with the
// highest priority, blending smoothly when the winner changes.
//
// A CameraRig is a component on its own object; the object's position is
// where the rig wants the view's centre, and orthographicSize its zoom. Each
// frame (Camera::LateUpdateAll, late-update phase):
//   1. every participating rig works out its view: its position, moved by its
//      CameraConfiner (same object) so the view stays inside the bounds;
//   2. the winner is the rig with the highest priority; among equals, the one
//      activated (enabled) last;
//   3. when the winner changes, the camera blends from where it was to the new
//      rig's view over blendTime seconds (ease in and out, game time), then
//      follows the rig exactly. A rig that becomes live after a frame with no
//      live rig, or a blend time of 0, cuts. A change during a blend starts a
//      new blend from the current view.
//   4. the result goes into the main camera's position and size.
// With no participating rig the camera stays where it is.
//
// The town drags its rig freely and asks the confiner afterwards whether it
// had to move the view (CameraWasDisplaced) to pull the rig back to the edge.
//
// Depends on: camera.h, engine/physics/geometry.h, engine/scene, engine/time/clock.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {

class CameraConfiner;

struct CameraView {
  Vec2 position;
  float orthographicSize = 5;
};

class CameraRig : public Component {
 public:
  CameraRig();
  ~CameraRig() override;

  int priority() const { return priority_; }
  void setPriority(int p) { priority_ = p; }
  float orthographicSize() const { return orthographic_size_; }
  void setOrthographicSize(float s) {
    if (s > 0) orthographic_size_ = s;
  }

  // The view this rig asked for in the last camera phase (after its confiner).
  const CameraView& view() const { return view_; }
  // True while this rig is the one the camera follows (or blends towards).
  bool isLive() const;

  // Order of the last activation; among rigs of equal priority the latest wins.
  uint64_t activation() const { return activation_; }
  void OnEnable() override;

  // Seconds of the blend when this rig becomes live, and when it hands over
  // to another; negative (the default): the shared blend time. The incoming
  // rig's blend-in wins over the outgoing one's blend-out. 0 cuts: a rig for
  // a second scene (the trash bin) sets both to 0 so entering and leaving it
  // are clean cuts, while other changes keep their smooth blend.
  float blendInTime() const { return blend_in_; }
  void setBlendInTime(float seconds) { blend_in_ = seconds; }
  float blendOutTime() const { return blend_out_; }
  void setBlendOutTime(float seconds) { blend_out_ = seconds; }

  // Seconds of a blend between rigs (default 1). 0 cuts.
  static void SetBlendTime(float seconds);
  static float blendTime();
  // True while the camera is between two rigs.
  static bool blending();
  // The rig the camera follows, or nullptr.
  static CameraRig* live();

  static void UpdateAll();
  static const std::vector<CameraRig*>& All();

 private:
  friend class CameraConfiner;
  int priority_ = 10;
  float orthographic_size_ = 5;
  uint64_t activation_ = 0;
  float blend_in_ = -1;
  float blend_out_ = -1;
  CameraView view_;
};

// Keeps the rendered view of its rig inside a bounding shape: a box, or a
// polygon (convex; a concave outline is replaced by its convex hull, with a
// warning). The view's centre moves the least distance that puts the whole
// view inside; on an axis where the shape is smaller than the view, the view
// is centred on the shape.
class CameraConfiner : public Component {
 public:
  // World-space bounds.
  void setBoundingBox(Rect worldBox);
  void setBoundingPolygon(std::vector<Vec2> worldPoints);
  const std::vector<Vec2>& bounds() const { return hull_; }
  bool hasBounds() const { return hull_.size() >= 3; }

  // Whether the last camera phase had to move the rig's view, and by how much.
  bool CameraWasDisplaced() const { return displaced_; }
  Vec2 displacement() const { return displacement_; }

  // The centre closest to `center` whose view of halfExtents lies inside the
  // bounds (center itself when there are no bounds).
  Vec2 Confine(Vec2 center, Vec2 halfExtents) const;

 private:
  friend class CameraRig;
  std::vector<Vec2> hull_;
  bool displaced_ = false;
  Vec2 displacement_;
};

}  // namespace vt
