// WeatherFilter: the weather overlay of the town, one overlay per day index
// 0..7 (tran_filters), built from the week table's weather rows: each row's
// weather_icon_asset picks the look (weather_storm draws the storm, ...). A
// row missing from the table, or an icon with no look, leaves an empty entry.
// Refresh shows the current day's overlay; SetData makes it follow DayPass.
// Like the night tint it draws only while the town map is shown. While it
// exists it is the current instance.
//
// Depends on: weather_layer.h, game/core/event_manager.h, game/survival, game/config.
#pragma once

#include <vector>

#include "engine/core/args.h"
#include "engine/scene/game_object.h"
#include "game/town/weather_layer.h"

class WeatherFilter : public vt::Component {
 public:
  static constexpr const char* kTemplate = "WeatherFilter";
  static constexpr int kDays = 8;

  static WeatherFilter* Instance();

  // One overlay object per day index (an entry with no look is an empty object).
  std::vector<vt::ObjectRef> tran_filters;
  // The overlay shown now, if any.
  vt::ObjectRef cur_filter;

  // Starts listening for DayPass (a new day refreshes the overlay).
  void SetData();
  // Shows the overlay of the current day_idx and hides the others.
  void Refresh();
  // Stops listening, forgets the current instance and destroys the object.
  void Clear();

  // The look of the overlay at a day index (None for an empty entry).
  WeatherKind KindAt(int day) const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnDayPass(const vt::Args& args);
  bool listening_ = false;
};

// Registers "WeatherFilter".
void RegisterWeatherFilterTemplate();
