// The town camera's confiner. See map_cam_confiner.h.
#include "game/town/map_cam_confiner.h"

#include "engine/time/clock.h"

// Moves the rig to the view actually shown, at most once per frame; the frame is claimed before
// the checks, so even a call that moves nothing uses it up.
void MapCamConfiner::ApplyEdgeRule() {
  const uint64_t frame = vt::Clock::frameCount();
  if (applied_frame_ == frame) return;
  applied_frame_ = frame;
  if (!CameraWasDisplaced()) return;
  vt::CameraRig* rig = gameObject().GetComponent<vt::CameraRig>();
  if (!rig) return;
  transform().setPosition(rig->view().position);
}
