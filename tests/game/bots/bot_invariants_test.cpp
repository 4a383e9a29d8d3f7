// The invariants a bot checks on every step, each broken on purpose on a
// real run record: the checker names what broke, and stays quiet on a sound
// run.
#include "game/bots/bot_invariants.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "game/survival/save_data_manager.h"
#include "tests/game/survival/survival_fixture.h"

namespace {

class BotInvariantsTest : public SurvivalTest {
 protected:
  // Looks the record up at each call, so no test holds on to a reference across NewRun.
  SaveData& Run() { return *SaveDataManager::Instance().data; }
};

TEST_F(BotInvariantsTest, EachBrokenValueIsNamed) {
  struct Case {
    const char* expected;
    // Both records are passed because shards live in the global one and the other values in the
    // run's own.
    void (*breakIt)(SaveData&, GlobalSaveData&);
  };
  const Case cases[] = {
      {"hp 26 above its ceiling 25", [](SaveData& r, GlobalSaveData&) { r.playerStatus.hp = 26; }},
      {"hp -1 below 0", [](SaveData& r, GlobalSaveData&) { r.playerStatus.hp = -1; }},
      {"satiety 30 above its ceiling 25", [](SaveData& r, GlobalSaveData&) { r.playerStatus.satiety = 30; }},
      {"satiety -2 below 0", [](SaveData& r, GlobalSaveData&) { r.playerStatus.satiety = -2; }},
      {"money -1 below 0", [](SaveData& r, GlobalSaveData&) { r.money = -1; }},
      {"shards -5 below 0", [](SaveData&, GlobalSaveData& g) { g.shards = -5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    NewRun();
    bots::InvariantChecker checker(folder());
    // The run must be sound before it is broken, so the message that follows can only come from
    // the change made by this row.
    EXPECT_EQ(checker.Check(), std::nullopt);
    c.breakIt(Run(), SaveDataManager::Instance().globalSaveData);
    EXPECT_EQ(checker.Check(), std::optional<std::string>(c.expected));
    // Shards are kept outside the run record, so they are put back by hand and not left to NewRun.
    SaveDataManager::Instance().globalSaveData.shards = 0;
  }
  // A dead run keeps the fatal value below 0; above the ceiling stays broken.
  NewRun();
  bots::InvariantChecker checker(folder());
  Run().dead = true;
  Run().playerStatus.satiety = -11;
  EXPECT_EQ(checker.CheckStatus(), std::nullopt);
  // Death excuses only the value below 0: 40 hp against a ceiling of 25 is still reported.
  Run().playerStatus.hp = 40;
  EXPECT_NE(checker.CheckStatus(), std::nullopt);
}

TEST_F(BotInvariantsTest, TheClockOnlyMovesForwardWithinARun) {
  NewRun();
  // One checker serves the whole test, because each clock reading is judged against the one before
  // it.
  bots::InvariantChecker checker(folder());
  // 06:00 → 23:00 → 02:00 (the same night) → 06:00 next day: all forward.
  for (auto [day, hour] : {std::pair{0, 6}, {0, 23}, {0, 2}, {1, 6}}) {
    Run().day_idx = day;
    Run().time_hour = hour;
    EXPECT_EQ(checker.CheckClock(), std::nullopt) << day << " " << hour;
  }
  // Day 0 at 03:00 is later than the 02:00 already seen, but the last reading was day 1 at 06:00,
  // so this is a step back.
  Run().day_idx = 0;  // back into last night
  Run().time_hour = 3;
  EXPECT_NE(checker.CheckClock(), std::nullopt);
  NewRun();  // a new run starts its own clock at day 0
  EXPECT_EQ(checker.CheckClock(), std::nullopt);
}

TEST_F(BotInvariantsTest, ARecordTheGameCouldNotLoadBreaksTheRun) {
  NewRun();
  // CheckRecords reads the files, so a sound record has to be on disk first.
  ASSERT_TRUE(SaveDataManager::Instance().Save());
  bots::InvariantChecker checker(folder());
  EXPECT_EQ(checker.CheckRecords(), std::nullopt);
  // The first text is cut off and does not parse. The second is valid JSON with a word where the
  // day number belongs.
  for (const char* bytes : {"{\"day_idx\": ", "{\"day_idx\": \"six\"}"}) {
    SCOPED_TRACE(bytes);
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the check reads them.
    std::ofstream(folder() + "/SaveData.json", std::ios::trunc) << bytes;
    std::optional<std::string> broken = checker.CheckRecords();
    ASSERT_NE(broken, std::nullopt);
    EXPECT_NE(broken->find("SaveData.json"), std::string::npos) << *broken;
  }
}

TEST_F(BotInvariantsTest, AnErrorLineBreaksTheRunButTheDriversOwnDoNot) {
  NewRun();
  bots::InvariantChecker checker(folder());
  // Logged as an error, yet it must not count: lines tagged script belong to the driver and not to
  // the game.
  vt::log::error("script", "line 3: tap x: no object at that path");
  vt::log::warning("town", "a warning is no error");
  EXPECT_EQ(checker.CheckLog(), std::nullopt);
  vt::log::error("trash", "item 9 has no template");
  // The report joins the tag and the text of the line, and the two lines logged earlier do not
  // appear in it.
  EXPECT_EQ(checker.CheckLog(), std::optional<std::string>("error logged: trash: item 9 has no template"));
}

}  // namespace
