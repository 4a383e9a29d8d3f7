// The clock: where days turn, what each advance posts, when the run is won.
#include "game/survival/world_time_manager.h"

#include <gtest/gtest.h>

#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

using E = GameEventType;

// Checks the run clock by setting the day and hour straight in the save record, advancing it, and
// comparing the record, the win flag and the posted events. The record and the clock are
// singletons, and the base set-up has to come first: it initialises the bus that Record registers
// on and the save manager that NewRun fills.
class ClockTest : public SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    NewRun();
    Record({E::HourPass, E::DayPass});
  }
  // Looks the record up on every call, so it follows a replaced record; it needs NewRun to have
  // run.
  SaveData& run() { return *SaveDataManager::Instance().data; }
  WorldTimeManager& clock = WorldTimeManager::Instance();
};

TEST_F(ClockTest, PassTimeTurnsTheDayOnlyWhenItCrossesSixInTheMorning) {
  struct Case {
    int32_t day, hour, pass;
    int32_t dayAfter, hourAfter;
  };
  // Worked through: day 1 at 20:00 plus 12 is hour 32, which is 08:00 and past 06:00, so day 2.
  // Day 0 at 18:00 plus 6 is only midnight, so still day 0.
  const Case cases[] = {
      {0, 6, 6, 0, 12},   {0, 12, 6, 0, 18}, {0, 18, 6, 0, 0},  // evening to midnight: same day
      {0, 0, 6, 1, 6},                                            // the night ends the day
      {2, 3, 6, 3, 9},    {2, 23, 6, 2, 5},  {2, 23, 7, 3, 6},
      {1, 20, 12, 2, 8},  {1, 5, 0, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + " " + std::to_string(c.hour) + ":00 + " + std::to_string(c.pass));
    run().day_idx = c.day;
    run().time_hour = c.hour;
    posted.clear();
    // Starts as true so that the check below proves PassTime writes false, not merely leaves the
    // flag alone.
    bool win = true;
    clock.PassTime(c.pass, win);
    EXPECT_EQ(run().day_idx, c.dayAfter);
    EXPECT_EQ(run().time_hour, c.hourAfter);
    EXPECT_FALSE(win);
    // One HourPass per call, however many hours pass and even for 0, with DayPass after it when
    // the day turns.
    std::vector<E> expected{E::HourPass};
    if (c.dayAfter != c.day) expected.push_back(E::DayPass);
    EXPECT_EQ(posted, expected);
  }
}

TEST_F(ClockTest, HoursTillTomorrowCountToTheNextSixOClock) {
  struct Case {
    int32_t hour, left;
  };
  // At 06:00 exactly the answer is a full 24, not 0; at 23:00 it is 1 hour to midnight plus 6.
  for (Case c : {Case{6, 24}, Case{12, 18}, Case{23, 7}, Case{0, 6}, Case{5, 1}}) {
    run().time_hour = c.hour;
    EXPECT_EQ(clock.HourTillTommorrow(), c.left) << c.hour << ":00";
  }
}

TEST_F(ClockTest, PassDayGoesToTheNextMorningAndReturnsTheHours) {
  run().day_idx = 3;
  run().time_hour = 0;
  bool win = true;
  EXPECT_EQ(clock.PassDay(win), 6);
  EXPECT_EQ(run().day_idx, 4);
  EXPECT_EQ(run().time_hour, 6);
  EXPECT_FALSE(win);
  EXPECT_EQ(posted, (std::vector<E>{E::HourPass, E::DayPass}));

  // The day is 4 from the call above; 18:00 to 06:00 is 12 hours and leads to day 5.
  run().time_hour = 18;
  EXPECT_EQ(clock.PassDay(win), 12);
  EXPECT_EQ(run().day_idx, 5);
}

TEST_F(ClockTest, TheRunIsWonOnceTheDayIndexPassesSix) {
  bool win = false;
  run().day_idx = 6;
  run().time_hour = 18;
  clock.PassTime(6, win);
  EXPECT_FALSE(win);  // 00:00 still belongs to day 6
  clock.PassTime(6, win);
  EXPECT_TRUE(win);
  EXPECT_EQ(run().day_idx, 7);

  run().day_idx = 6;
  run().time_hour = 12;
  // From 12:00 it is 18 hours to 06:00, which takes the index from 6 to 7.
  EXPECT_EQ(clock.PassDay(win), 18);
  EXPECT_TRUE(win);
}

}  // namespace
