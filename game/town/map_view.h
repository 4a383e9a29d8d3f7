// MapView: the town map of a run. Made by the run-loading sequence from its
// template, given its tap actions by SetData, shown when the run is ready and
// hidden while the player is inside a trash bin; cleared on the way back to
// the lobby. While it exists it is the current instance (Instance()).
//
// The map is world sprites larger than the screen (the ground, map_bg, and the
// eight buildings, each a Building with a box collider on the "NoCollid"
// layer), two camera rigs (virtualCamera, dragged by the player and held at
// the map's edges by its MapCamConfiner; buildFocusCam, which the tutorial
// points at a building by raising its priority from 5 to 20) and, under the
// panels, the MapDragHandler that turns touches into drags and taps.
//
// For the tutorial (which comes later): FocusToBuilding / ReleaseFocus move
// the view to a building and back, building_clickable blocks every building,
// and Building::SetNeedClickBuilding (building.h) lets only one answer.
//
// The view is always kViewWidth world units wide, whatever the screen's
// shape (taller phones see more of the map above and below), so a building is
// the same share of the screen's width on every phone.
//
// Depends on: engine/scene, engine/camera, building.h, map_cam_confiner.h,
// game/ui (the main panel, the service panels), game/trash/trash_bin_view.h.
#pragma once

#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace vt {
class CameraRig;
}
class Building;
enum class UIPanelType : int32_t;

class MapView : public vt::Component {
 public:
  static constexpr const char* kTemplate = "MapView";
  static constexpr const char* kCamTemplate = "MapCam";
  // The focus rig's priorities (the drag rig has kDragPriority).
  static constexpr int kDragPriority = 10;
  static constexpr int kFocusIdlePriority = 5;
  static constexpr int kFocusPriority = 20;
  // World units across the screen (100 canvas units per world unit).
  static constexpr float kViewWidth = 10.8f;
  // The bounds the view stays inside: the ground less most of its belt of woods.
  static constexpr vt::Rect kCameraBounds{-11, -13.9f, 22, 27.8f};
  // Where the player's view starts: the middle of the main street.
  static constexpr vt::Vec2 kStartView{0, 0};

  // The current map, or nullptr outside a run.
  static MapView* Instance();

  // False while the tutorial points at a panel: building taps then only
  // bounce and click.
  bool building_clickable = false;

  vt::ComponentRef<vt::CameraRig> virtualCamera;
  vt::ComponentRef<vt::CameraRig> buildFocusCam;
  vt::ComponentRef<Building> trashBin, recycling_station, library, chair, inn, grocery, hospital, board;

  // Gives each building its tap action; called once after creation.
  void SetData();
  // Shows the main panel and the map, refreshes the night tint, listens for
  // HourPass and runs the day indicator check.
  void Show();
  // Stops listening and deactivates the map.
  void Hide();
  // Hide, forget the current instance and destroy the map object.
  void Clear();

  // The tutorial's framing: the focus rig moves to the target and takes the
  // view (priority 20); ReleaseFocus gives it back to the player's rig (5).
  void FocusToBuilding(const Building& building);
  void ReleaseFocus();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnHourPass(const vt::Args& args);
  void ShowPanelFrom(const Building& building, UIPanelType type);
  void EnterTrashBin();
  bool listening_ = false;
};

// Registers "MapView" and "MapCam" (the town's main camera).
void RegisterMapViewTemplates();
