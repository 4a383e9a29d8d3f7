// The save store: round trips, the backup, damaged files kept aside and
// failed writes that leave the old record in place.
#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Drives a SaveStore on a real temporary folder and checks both what Read returns and which files
// are left on disk. A write moves the current record to the backup, and a read that finds the main
// file missing or damaged falls back to that backup. Tests create damage by writing raw bytes
// behind the store's back with Put, then look at the outcome with Slurp and FilesStartingWith. The
// number of writes before the damage matters, since it decides which value the backup holds.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char name[] = "/tmp/vt_store_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    // The member starts out default-constructed, because the folder does not exist until now.
    store_ = vt::SaveStore(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A missing file gives an empty string, the same as an empty file.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream is closed at the end of the statement, so the bytes can be read back at
  // once.
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Files whose name starts with `prefix`, sorted.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory iteration has no defined order; sorting lets tests compare whole lists and index
    // into them.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
  vt::SaveStore store_;
};

TEST_F(SaveStoreTest, AbsentKeyReadsAsNoneAndWritesRoundTrip) {
  EXPECT_FALSE(store_.Read("SaveData").has_value());
  json record{{"money", 12}, {"bag_data", {{"3", 2}}}};
  ASSERT_TRUE(store_.Write("SaveData", record));
  EXPECT_EQ(store_.Read("SaveData"), record);
  // A second store on the same folder (a restart) sees the same record.
  EXPECT_EQ(vt::SaveStore(folder_).Read("SaveData"), record);
  // Keys are separate records.
  EXPECT_FALSE(store_.Read("GlobalData").has_value());
}

TEST_F(SaveStoreTest, EachWriteKeepsThePreviousRecordAsBackup) {
  ASSERT_TRUE(store_.Write("GlobalData", json{{"shards", 1}}));
  ASSERT_TRUE(store_.Write("GlobalData", json{{"shards", 2}}));
  ASSERT_TRUE(store_.Write("GlobalData", json{{"shards", 3}}));
  // After writes of 1, 2 and 3 the backup holds 2: it follows the latest write instead of staying
  // at the first record.
  EXPECT_EQ(json::parse(Slurp(store_.BackupPathOf("GlobalData"))), (json{{"shards", 2}}));
  EXPECT_EQ(store_.Read("GlobalData"), (json{{"shards", 3}}));
}

TEST_F(SaveStoreTest, DamagedRecordFallsBackToBackupAndIsKeptAside) {
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 1}}));
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 2}}));
  const std::string path = store_.PathOf("SaveData");
  std::string whole = Slurp(path);

  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"truncated", whole.substr(0, whole.size() / 2)},
                        {"empty", ""},
                        {"garbage", "\x01\x02not json at all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A write in each round makes the backup current. In the first round the backup still holds
    // money 1 from the setup, and this write replaces it with the main file's 2.
    ASSERT_TRUE(store_.Write("SaveData", json{{"money", 2}}));  // backup holds money 2 now
    Put(path, c.bytes);
    // Read also repairs: it moves the damaged file aside and puts the backup's record in its
    // place, which the next check and the count after the loop rely on.
    EXPECT_EQ(store_.Read("SaveData"), (json{{"money", 2}}));
    // The main file is whole again, so the next start does not depend on the backup.
    EXPECT_EQ(json::parse(Slurp(path)), (json{{"money", 2}}));
  }
  // Every damaged file is still there, byte for byte.
  auto aside = FilesStartingWith("SaveData.json.damaged-");
  ASSERT_EQ(aside.size(), 3u);
  // Names are sorted, so matching the first and last file to the first and last case also requires
  // that the names sort in the order the damage was found.
  EXPECT_EQ(Slurp(folder_ + "/" + aside[0]), cases[0].bytes);
  EXPECT_EQ(Slurp(folder_ + "/" + aside[2]), cases[2].bytes);
}

TEST_F(SaveStoreTest, RecordsLargerOrDeeperThanAnyRealOneAreDamage) {
  // Both are valid JSON, so only the bounds tell them from a record; parsing
  // megabytes of brackets at every start would cost a phone its memory.
  std::string deep = "{\"money\": " + std::string(40, '[') + "1" + std::string(40, ']') + "}";
  // The padding alone fills the size bound, so the braces and keys around it push the record over.
  std::string large = "{\"money\": 3, \"pad\": \"" + std::string(vt::SaveStore::kMaxRecordBytes, 'x') + "\"}";
  // Brackets inside strings are text, not nesting.
  std::string bracketsInText = "{\"money\": 4, \"note\": \"" + std::string(100, '[') + "\\\"\"}";
  const std::string path = store_.PathOf("SaveData");
  struct Case {
    const char* what;
    std::string bytes;
    json read;
  };
  // The first two cases must fall back to money 2, while the third is returned as planted. Its
  // text ends in an escaped quote, so a scan for nesting has to skip escapes to find where the
  // string really ends. It must stay last, because the checks after the loop expect it in the main
  // file.
  const Case cases[] = {{"nested 40 deep", deep, json{{"money", 2}}},
                        {"over the size bound", large, json{{"money", 2}}},
                        {"brackets in a string", bracketsInText, json::parse(bracketsInText)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two equal writes put money 2 in both the main file and the backup, whatever the round before
    // left there.
    ASSERT_TRUE(store_.Write("SaveData", json{{"money", 2}}));
    ASSERT_TRUE(store_.Write("SaveData", json{{"money", 2}}));
    Put(path, c.bytes);
    EXPECT_EQ(store_.Read("SaveData"), c.read);
  }
  // Two, not three: the record with brackets in its text was not treated as damage.
  EXPECT_EQ(FilesStartingWith("SaveData.json.damaged-").size(), 2u);
  // The store never writes what it would refuse to read back.
  EXPECT_FALSE(store_.Write("SaveData", json::parse(large)));
  // The refused write left the main file as the last round planted it.
  EXPECT_EQ(store_.Read("SaveData"), json::parse(bracketsInText));
}

TEST_F(SaveStoreTest, TemporaryFilesOfACutShortWriteAreRemovedAtOpen) {
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 1}}));
  for (const char* end : {".json.new", ".json.new.tmp", ".json.bak.tmp", ".json.tmp"}) {
    // The leftovers hold half a record, so reading one by mistake would fail or show money 9
    // instead of 1.
    Put(folder_ + "/SaveData" + end, "{\"money\": 9");
    Put(folder_ + "/GlobalData" + end, "");
  }
  Put(folder_ + "/notes.txt", "not ours");
  // Opening does the cleaning: the folder is checked before anything is read.
  vt::SaveStore reopened(folder_);
  // SaveData keeps its real record, GlobalData had nothing but leftovers and ends with no files,
  // and a file with a foreign name is left alone.
  EXPECT_EQ(FilesStartingWith("SaveData"), (std::vector<std::string>{"SaveData.json"}));
  EXPECT_EQ(FilesStartingWith("GlobalData"), std::vector<std::string>{});
  EXPECT_EQ(FilesStartingWith("notes"), (std::vector<std::string>{"notes.txt"}));
  EXPECT_EQ(reopened.Read("SaveData"), (json{{"money", 1}}));
}

TEST_F(SaveStoreTest, RecordRefusedByTheCheckFallsBackToBackup) {
  auto moneyIsInt = [](const json& j) -> vt::Result<> {
    if (j.contains("money") && j["money"].is_number_integer()) return vt::Ok();
    return vt::Fail("money: expected an integer");
  };
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 5}}));
  // Write is given no check, so this well-formed record of the wrong type is stored and pushes
  // money 5 into the backup.
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", "lots"}}));
  // A record the caller's check refuses is handled like unreadable bytes: it is set aside and the
  // backup is used.
  EXPECT_EQ(store_.Read("SaveData", moneyIsInt), (json{{"money", 5}}));
  EXPECT_EQ(FilesStartingWith("SaveData.json.damaged-").size(), 1u);
}

TEST_F(SaveStoreTest, NoReadableCopyGivesNoneAndKeepsBothFiles) {
  ASSERT_TRUE(store_.Write("GlobalData", json{{"shards", 1}}));
  ASSERT_TRUE(store_.Write("GlobalData", json{{"shards", 2}}));
  Put(store_.PathOf("GlobalData"), "{\"shards\": ");
  Put(store_.BackupPathOf("GlobalData"), "{\"sha");
  // With both copies broken the result is none, as for a key never written, so the files set aside
  // are the remaining trace of the record.
  EXPECT_FALSE(store_.Read("GlobalData").has_value());
  EXPECT_EQ(FilesStartingWith("GlobalData.json.damaged-").size(), 1u);
  EXPECT_EQ(FilesStartingWith("GlobalData.json.bak.damaged-").size(), 1u);
}

TEST_F(SaveStoreTest, MissingMainFileIsRestoredFromBackup) {
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 1}}));
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 2}}));
  fs::remove(store_.PathOf("SaveData"));
  // The backup is one write behind, so the restored record has money 1 and the last write is lost.
  EXPECT_EQ(store_.Read("SaveData"), (json{{"money", 1}}));
}

TEST_F(SaveStoreTest, FailedWriteKeepsTheOldRecord) {
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 7}}));
  // A directory where the temporary file must go makes every write fail, the
  // way a full disk or a read-only folder would (even for root).
  fs::create_directory(store_.PathOf("SaveData") + ".new");
  vt::Result<> failed = store_.Write("SaveData", json{{"money", 8}});
  ASSERT_FALSE(failed.ok());
  // The start of the message is fixed: which file failed and that the old record stays. The reason
  // after it depends on the system.
  EXPECT_EQ(failed.error().rfind(store_.PathOf("SaveData") + ": not replaced, the old record stays: ", 0), 0u)
      << failed.error();
  EXPECT_EQ(store_.Read("SaveData"), (json{{"money", 7}}));
  // A fresh store has to read from disk, so this shows that the file itself kept the old record.
  EXPECT_EQ(vt::SaveStore(folder_).Read("SaveData"), (json{{"money", 7}}));
}

TEST_F(SaveStoreTest, RemoveDropsRecordAndBackup) {
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 1}}));
  // The second write creates a backup. If Remove left it behind, the next Read would bring money 1
  // back.
  ASSERT_TRUE(store_.Write("SaveData", json{{"money", 2}}));
  EXPECT_TRUE(store_.Remove("SaveData"));
  EXPECT_FALSE(store_.Read("SaveData").has_value());
  EXPECT_TRUE(store_.Remove("SaveData"));  // removing nothing is fine
}

// Does not use the fixture, because the store must be given a folder that does not exist yet, here
// two levels deep.
TEST(SaveStoreFolder, CreatesAMissingFolder) {
  char name[] = "/tmp/vt_store_XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  std::string nested = std::string(name) + "/a/b";
  vt::SaveStore store(nested);
  EXPECT_TRUE(store.Write("GlobalData", json{{"shards", 0}}));
  EXPECT_TRUE(fs::exists(nested + "/GlobalData.json"));
  fs::remove_all(name);
}

}  // namespace
