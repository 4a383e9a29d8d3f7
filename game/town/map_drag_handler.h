// MapDragHandler: the full-screen touch catcher under the panels that drags
// the town's camera rig and picks buildings by ray cast.
//
// Dragging is one to one: each sample moves the rig by the world distance
// between the last sample and this one (screen-to-world through the main
// camera), so the map point under the finger stays under it; no inertia, no
// easing. The edge rule (MapCamConfiner) runs first, so dragging back from
// past an edge moves the view at once.
//
// A tap (a press and release without a drag) casts a ray from the main
// camera through the tap on the "NoCollid" layer (Const::LAYER_NO_COLLID),
// at most 100 world units, and hands the tap to the hit object's tap handler
// (a Building). A release that ends a drag hits nothing.
//
// Depends on: engine/ui/graphic.h, engine/camera, engine/physics, map_cam_confiner.h.
#pragma once

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/ui/graphic.h"
#include "game/town/map_cam_confiner.h"

class MapDragHandler : public vt::Graphic,
                       public vt::PointerDownHandler,
                       public vt::PointerClickHandler,
                       public vt::DragHandler {
 public:
  static constexpr float kRayLength = 100;

  // Screen position (output pixels) of the last touch sample.
  vt::Vec2 last_screen_pos;
  // The current touch has turned into a drag.
  bool hasDrag = false;

  // The rig the finger moves (MapView.virtualCamera) and its confiner.
  vt::ComponentRef<vt::CameraRig> rig;
  vt::ComponentRef<MapCamConfiner> confiner;

  // The rig's move for a drag sample from screen point `from` to `to`: the
  // world point under `from` minus the one under `to` (x and y).
  static vt::Vec2 DragDelta(const vt::Camera& camera, vt::Vec2 from, vt::Vec2 to);

  // The building under a screen point, by the map's ray cast (nullptr: none).
  static vt::GameObject* PickAt(vt::Vec2 screen);

  bool countsAsUI() const override { return false; }
  void OnPointerDown(const vt::PointerEvent& e) override;
  void OnPointerClick(const vt::PointerEvent& e) override;
  void OnBeginDrag(const vt::PointerEvent& e) override;
  void OnDrag(const vt::PointerEvent& e) override;
  void OnEndDrag(const vt::PointerEvent& e) override { (void)e; }
};
