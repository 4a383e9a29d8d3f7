// The town's template registrations. See town_templates.h.
#include "game/town/town_templates.h"

#include "game/town/daylight_filter.h"
#include "game/town/map_view.h"
#include "game/town/weather_filter.h"

// Runs the registrations of the map view, the daylight filter and the weather filter in turn.
void RegisterTownTemplates() {
  RegisterMapViewTemplates();
  RegisterDaylightFilterTemplate();
  RegisterWeatherFilterTemplate();
}
