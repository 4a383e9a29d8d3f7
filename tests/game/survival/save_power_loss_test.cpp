// Power loss during a save: harsher than a killed process, since the page
// cache goes with it. A save of both records is run once on files in memory
// and its file calls recorded; then every first part of those calls is
// replayed on the files from before, the power is cut there (bytes written
// after a file's last fsync are lost, folder changes not yet fsynced may be
// lost, latest first), and what is left is read raw and through Init.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/store/memory_files.h"
#include "game/survival/save_data_manager.h"
#include "tests/extra/save_crash_record.h"
#include "tests/game/survival/survival_fixture.h"

using nlohmann::json;

namespace {

constexpr const char* kFolder = "/saves";

class SavePowerLossTest : public SurvivalTest {
 protected:
  void TearDown() override {
    // The manager must not keep pointing at files that go out of scope.
    saves.Init(folder());
    SurvivalTest::TearDown();
  }

  // The counter of the record stored raw in `path`, or -1 when the file is
  // missing, damaged, or not one of the records the test writes.
  static int32_t RawRun(vt::MemoryFiles& files, const std::string& path) {
    auto bytes = files.Get(path);
    json stored = bytes ? json::parse(*bytes, nullptr, false) : json();
    if (stored.is_discarded() || stored.is_null()) return -1;
    auto run = SaveDataManager::ParseRunRecord(stored);
    if (!run || !*run) return -1;
    return crash_record::CounterOf(**run).value_or(-1);
  }
  static int32_t RawProfile(vt::MemoryFiles& files, const std::string& path) {
    auto bytes = files.Get(path);
    json stored = bytes ? json::parse(*bytes, nullptr, false) : json();
    if (stored.is_discarded() || stored.is_null()) return -1;
    auto profile = SaveDataManager::ParseProfileRecord(stored);
    if (!profile) return -1;
    return crash_record::CounterOf(*profile).value_or(-1);
  }

  void SaveBoth(int32_t n) {
    saves.data = crash_record::RunFor(n);
    ASSERT_TRUE(saves.Save());
    saves.globalSaveData = crash_record::ProfileFor(n);
    ASSERT_TRUE(saves.SaveGlobalData());
  }

  SaveDataManager& saves = SaveDataManager::Instance();
};

TEST_F(SavePowerLossTest, ACutAtAnyFileCallLeavesTheOldOrTheNewRecordWholeWithAGoodBackup) {
  // Before: records 2, backups 1.
  vt::MemoryFiles start;
  saves.Init(kFolder, start);
  SaveBoth(1);
  SaveBoth(2);
  saves.Init(kFolder, start);
  start.ClearCalls();

  vt::MemoryFiles recording = start;
  saves.Init(kFolder, recording);
  recording.ClearCalls();
  SaveBoth(3);
  const std::vector<vt::MemoryFiles::Call> calls = recording.calls();
  ASSERT_GT(calls.size(), 10u);

  const std::string run = std::string(kFolder) + "/SaveData.json";
  const std::string profile = std::string(kFolder) + "/GlobalData.json";
  size_t states = 0;
  for (size_t done = 0; done <= calls.size(); ++done) {
    vt::MemoryFiles cut = start;
    cut.Replay(calls, done);
    for (vt::MemoryFiles& after : cut.AfterPowerCut()) {
      SCOPED_TRACE("power cut after " + std::to_string(done) + " of " + std::to_string(calls.size()) +
                   " calls, state " + std::to_string(states++));
      // Raw: each main file is the old or the new record, whole, and each
      // backup is a good record too; the profile is only new once the run is.
      const int32_t rawRun = RawRun(after, run);
      const int32_t rawProfile = RawProfile(after, profile);
      EXPECT_TRUE(rawRun == 2 || rawRun == 3) << rawRun;
      EXPECT_TRUE(rawProfile == 2 || (rawProfile == 3 && rawRun == 3)) << rawProfile << " with run " << rawRun;
      const int32_t runBackup = RawRun(after, run + ".bak");
      const int32_t profileBackup = RawProfile(after, profile + ".bak");
      EXPECT_TRUE(runBackup == 1 || runBackup == 2) << runBackup;
      EXPECT_TRUE(profileBackup == 1 || profileBackup == 2) << profileBackup;

      // Through the game's own load: the same records, nothing moved aside,
      // no temporary file left over.
      saves.Init(kFolder, after);
      ASSERT_TRUE(saves.data.has_value());
      EXPECT_EQ(crash_record::CounterOf(*saves.data).value_or(-1), rawRun);
      EXPECT_EQ(crash_record::CounterOf(saves.globalSaveData).value_or(-1), rawProfile);
      const std::vector<std::string> expected = {"GlobalData.json", "GlobalData.json.bak", "SaveData.json",
                                                 "SaveData.json.bak"};
      EXPECT_EQ(after.List(kFolder), expected);
      if (::testing::Test::HasFailure()) return;
    }
  }
  // Cuts fell before, inside and after every step of both writes.
  EXPECT_GT(states, calls.size());
}

// The rules the test above relies on: if the files in memory forgave what a
// disk does not, a save that skips an fsync would pass it.
TEST(MemoryFilesPowerCut, UnsyncedBytesAndUnsyncedRenamesAreLost) {
  vt::MemoryFiles files;
  files.Put("/s/a.json", "old");
  // Written over in place without an fsync: the power cut takes the new
  // bytes, and the old ones are gone too (the file was emptied).
  auto inPlace = files.Create("/s/a.json");
  ASSERT_TRUE(inPlace.ok());
  ASSERT_TRUE(files.Write(*inPlace, "new").ok());
  ASSERT_TRUE(files.Close(*inPlace).ok());
  for (vt::MemoryFiles& after : files.AfterPowerCut()) EXPECT_EQ(after.Get("/s/a.json"), "");

  // Written beside, fsynced, renamed: until the folder is fsynced the rename
  // may be undone; after it, the new file stays.
  vt::MemoryFiles beside;
  beside.Put("/s/a.json", "old");
  auto temp = beside.Create("/s/a.json.tmp");
  ASSERT_TRUE(temp.ok());
  ASSERT_TRUE(beside.Write(*temp, "new").ok());
  ASSERT_TRUE(beside.Sync(*temp).ok());
  ASSERT_TRUE(beside.Close(*temp).ok());
  ASSERT_TRUE(beside.Rename("/s/a.json.tmp", "/s/a.json").ok());
  std::vector<std::optional<std::string>> seen;
  for (vt::MemoryFiles& after : beside.AfterPowerCut()) seen.push_back(after.Get("/s/a.json"));
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"old", "old", "new"}));
  ASSERT_TRUE(beside.SyncFolder("/s").ok());
  ASSERT_EQ(beside.AfterPowerCut().size(), 1u);
  EXPECT_EQ(beside.AfterPowerCut()[0].Get("/s/a.json"), "new");
}

}  // namespace
