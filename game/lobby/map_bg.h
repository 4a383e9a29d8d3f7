// MapBG: the lobby's background, made by the lobby-loading sequence and
// destroyed when a run starts (GameManager.obj_map_bg). It is a canvas of its
// own below every panel: the street at dawn (lobby_bg) standing on the
// bottom edge at its own proportions, with the sky colour above it for taller
// screens, and a few clouds drifting slowly across.
//
// Depends on: engine/ui, engine/tween (the clouds), engine/ui/panel.h
// (reduced motion keeps the clouds still).
#pragma once

#include "engine/scene/game_object.h"

class MapBG : public vt::Component {
 public:
  static constexpr const char* kTemplate = "MapBG";
  // Below the panel manager's canvas (order 0 and up).
  static constexpr int kSortingOrder = -100;

  void Start() override;
};

void RegisterMapBGTemplate();
