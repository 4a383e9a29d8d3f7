// The in-game clock. See world_time_manager.h.
#include "game/survival/world_time_manager.h"

#include "engine/core/log.h"
#include "game/core/event_manager.h"
#include "game/survival/save_data_manager.h"

namespace {

constexpr std::string_view kClockChannel = "clock";

// However many hours went by, HourPass is posted once, and before DayPass, so HourPass listeners
// already see the new hour and day index.
void PostAdvance(bool dayPassed) {
  EventManager::Instance().PostEvent(GameEventType::HourPass);
  if (dayPassed) EventManager::Instance().PostEvent(GameEventType::DayPass);
}

}  // namespace

WorldTimeManager& WorldTimeManager::Instance() {
  static WorldTimeManager instance;
  return instance;
}

void WorldTimeManager::PassTime(int32_t hour, bool& win) {
  win = false;
  auto& run = SaveDataManager::Instance().data;
  if (!run) {
    vt::log::warning(kClockChannel, "PassTime without a run record; ignored");
    return;
  }
  const int32_t before = run->time_hour;
  // Summed in 64 bits so that a large `hour` cannot overflow.
  const int64_t next = static_cast<int64_t>(before) + hour;
  int64_t now = next;
  bool dayPassed = false;
  // Midnight wraps the hour but does not itself start a day: 22 + 4 gives 2 with the same day
  // index, 22 + 10 gives 8 and counts a day.
  if (before <= 23 && next >= 24) {
    now = next - 24;
    dayPassed = now >= kDayStartHour;
  } else {
    // Without a wrap, the day turns on reaching 6 from below: 2 + 5 counts one, 6 + 3 does not, as
    // that day has already begun.
    dayPassed = before >= 0 && before < kDayStartHour && next >= kDayStartHour;
  }
  if (dayPassed) ++run->day_idx;
  run->time_hour = static_cast<int32_t>(now);
  // The run is decided before the listeners run: a DayPass listener may replace
  // or drop the run record.
  win = run->day_idx > kLastDayIdx;
  vt::log::info(kClockChannel, "day " + std::to_string(run->day_idx) + ", " + std::to_string(run->time_hour) + ":00");
  PostAdvance(dayPassed);
}

int32_t WorldTimeManager::PassDay(bool& win) {
  win = false;
  auto& run = SaveDataManager::Instance().data;
  if (!run) {
    vt::log::warning(kClockChannel, "PassDay without a run record; ignored");
    return 0;
  }
  // Taken before the hour is overwritten; afterwards it would always be 24.
  const int32_t hours = HourTillTommorrow();
  run->time_hour = kDayStartHour;
  ++run->day_idx;
  win = run->day_idx > kLastDayIdx;
  vt::log::info(kClockChannel, "day " + std::to_string(run->day_idx) + ", 6:00");
  PostAdvance(true);
  return hours;
}

int32_t WorldTimeManager::HourTillTommorrow() const {
  const auto& run = SaveDataManager::Instance().data;
  const int32_t hour = run ? run->time_hour : kDayStartHour;
  // 30 is 06:00 of the next day on a running count: 22 gives 8, 2 gives 4, and exactly 6 gives a
  // full 24, not 0.
  return hour >= kDayStartHour ? 30 - hour : kDayStartHour - hour;
}
