// DaylightFilter: the night tint, one plain sprite laid over the whole town.
// Clear from 06:00 to 17:59, night_color otherwise. Refreshed by the map when
// it is shown and on every HourPass while it is shown. It draws only while the
// town map is shown, so a trash-bin visit is not tinted by the town's night.
// While it exists it is the current instance.
//
// Depends on: engine/render/sprite_renderer.h, game/survival (the hour).
#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

class DaylightFilter : public vt::Component {
 public:
  static constexpr const char* kTemplate = "Daylight Filter";
  static constexpr vt::Color night_color{0, 0.0731f, 0.32f, 0.384f};
  // Above the map, its buildings and the weather.
  static constexpr int kSortingOrder = 1000;

  static DaylightFilter* Instance();

  // The tint for an hour of the clock: clear for 6..17, night_color otherwise.
  static vt::Color TintAt(int hour);

  // Applies the tint for the current hour of the run (clear with no run).
  void Refresh();

  vt::ComponentRef<vt::SpriteRenderer> spr;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

// Registers "Daylight Filter".
void RegisterDaylightFilterTemplate();
