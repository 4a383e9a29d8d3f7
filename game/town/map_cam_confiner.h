// MapCamConfiner: the confiner of the town's drag rig, with the edge rule.
//
// The engine's confiner keeps the rendered view inside the map's bounds but
// leaves the rig where the finger put it, so a rig dragged past the edge
// would have to come all the way back before the view moved again (a dead
// zone). The edge rule removes that: whenever the last camera phase had to
// displace the view (CameraWasDisplaced), the rig is moved to where the view
// actually is. It runs once per camera result, at the first of
//   - the next drag sample (MapDragHandler calls ApplyEdgeRule before it
//     moves the rig, so that sample starts from the edge), or
//   - this component's Update,
// never twice: a second pull in the same frame would undo that frame's drag.
//
// Depends on: engine/camera/camera_rig.h, engine/time/clock.h.
#pragma once

#include <cstdint>

#include "engine/camera/camera_rig.h"

class MapCamConfiner : public vt::CameraConfiner {
 public:
  // Pulls the rig on this object back to its confined view if the last camera
  // phase displaced it; does nothing the second time in a frame.
  void ApplyEdgeRule();

  void Update() override { ApplyEdgeRule(); }

 private:
  uint64_t applied_frame_ = UINT64_MAX;
};
