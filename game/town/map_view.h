// MapView: the town map of a run. Made by the run-loading sequence from its
// template, given its tap actions by SetData, shown when the run is ready and
// hidden while the player is inside a trash bin; cleared on the way back to
// the lobby. While it exists it is the current instance (Instance()).
//
// Depends on: engine/scene.
#pragma once

#include "engine/scene/game_object.h"

class MapView : public vt::Component {
 public:
  static constexpr const char* kTemplate = "MapView";
  // The current map, or nullptr outside a run.
  static MapView* Instance();

  // False while the tutorial points at a panel: building taps then only
  // bounce and click.
  bool building_clickable = false;

  // Gives each building its tap action; called once after creation.
  void SetData();
  // Shows the main panel and the map, refreshes the night tint, listens for
  // HourPass and runs the day indicator check.
  void Show();
  // Stops listening and deactivates the map.
  void Hide();
  // Hide, forget the current instance and destroy the map object.
  void Clear();

  void Awake() override;
  void OnDestroy() override;
};
