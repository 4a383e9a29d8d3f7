// The town map's touch catcher. See map_drag_handler.h.
#include "game/town/map_drag_handler.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/const.h"

vt::Vec2 MapDragHandler::DragDelta(const vt::Camera& camera, vt::Vec2 from, vt::Vec2 to) {
  return camera.ScreenToWorldPoint(from) - camera.ScreenToWorldPoint(to);
}

vt::GameObject* MapDragHandler::PickAt(vt::Vec2 screen) {
  vt::Camera* camera = vt::Camera::main();
  if (!camera) return nullptr;
  vt::Camera::Ray ray = camera->ScreenPointToRay(screen);
  vt::RaycastHit hit =
      vt::Physics::Raycast(ray.origin, ray.direction, kRayLength, vt::Layers::Mask({Const::LAYER_NO_COLLID}));
  return hit ? &hit.collider->gameObject() : nullptr;
}

void MapDragHandler::OnPointerDown(const vt::PointerEvent& e) {
  last_screen_pos = e.screenPosition;
  // The engine sends no click after a drag, so the flag of an earlier drag is
  // dropped here, where a new touch begins; otherwise it would swallow the
  // next real tap.
  hasDrag = false;
}

void MapDragHandler::OnBeginDrag(const vt::PointerEvent& e) {
  (void)e;
  hasDrag = true;
}

void MapDragHandler::OnDrag(const vt::PointerEvent& e) {
  vt::Camera* camera = vt::Camera::main();
  vt::CameraRig* dragged = rig.get();
  if (!camera || !dragged) return;
  if (MapCamConfiner* edge = confiner.get()) edge->ApplyEdgeRule();
  vt::Transform& t = dragged->transform();
  t.setPosition(t.position() + DragDelta(*camera, last_screen_pos, e.screenPosition));
  last_screen_pos = e.screenPosition;
}

void MapDragHandler::OnPointerClick(const vt::PointerEvent& e) {
  if (hasDrag) {
    hasDrag = false;
    return;
  }
  vt::GameObject* hit = PickAt(e.screenPosition);
  if (!hit) return;
  if (auto* handler = hit->GetComponent<vt::PointerClickHandler>()) handler->OnPointerClick(e);
}
