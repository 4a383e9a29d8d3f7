// The in-game clock: the only code that moves `day_idx` and `time_hour` of
// the run record forward. Days begin at 06:00; the run is won once the day
// index passes 6. Posts HourPass after every advance and DayPass after one that
// crossed 06:00. Depends on SaveDataManager and the event bus.
#pragma once

#include <cstdint>

class WorldTimeManager {
 public:
  static constexpr int32_t kDayStartHour = 6;
  static constexpr int32_t kLastDayIdx = 6;

  static WorldTimeManager& Instance();

  // Advances the clock by `hour` hours; `win` tells whether the run is now won.
  void PassTime(int32_t hour, bool& win);
  // Advances the clock to 06:00 of the next day; returns the hours that passed.
  int32_t PassDay(bool& win);
  // Hours until the next 06:00.
  int32_t HourTillTommorrow() const;

 private:
  WorldTimeManager() = default;
};
