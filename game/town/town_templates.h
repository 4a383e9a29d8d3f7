// The town's template registrations: "MapView", "MapCam", "Daylight Filter"
// and "WeatherFilter". Called once from RegisterGameTemplates.
#pragma once

void RegisterTownTemplates();
