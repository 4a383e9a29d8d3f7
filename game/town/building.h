// Building: one of the eight tappable buildings of the town map. A tap
// bounces it, then runs its tap action (given by MapView::SetData) and clicks.
//
// The tutorial seam: while a tutorial step waits for one particular building
// (SetNeedClickBuilding), every other building only bounces and clicks, and
// the awaited one posts GameEventType::BuildingClick before its action runs.
// Nothing sets it until the tutorial controller does; none lets every
// building answer. The setting is kept as an object reference, so a map torn
// down under a waiting tutorial leaves "none", never a dangling building.
//
// Depends on: engine/scene, engine/ui/pointer_events.h (the tap interface the
// map's ray cast hands taps to), engine/tween, game/core (bus, sound).
#pragma once

#include <functional>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

class Building : public vt::Component, public vt::PointerClickHandler {
 public:
  // Run on a tap (after the bounce); empty until SetData.
  std::function<void()> click_action;

  void SetData(std::function<void()> on_click) { click_action = std::move(on_click); }

  // The tap handed over by the map's ray cast (MapDragHandler).
  void OnPointerClick(const vt::PointerEvent& e) override;

  // The building a tutorial step waits for, or nullptr for none.
  static Building* NeedClickBuilding();
  static void SetNeedClickBuilding(Building* building);

  // The bounce's punch: scale by this much, over these seconds.
  static constexpr float kPunch = 0.2f;
  static constexpr float kPunchSeconds = 0.2f;
};
