// The configuration copy at start-up when the writable folder cannot take it:
// the game says why once and runs on the packed bytes, and an old copy is
// never left cut short.
#include "game/config/config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "game/config/sheet_export.h"
#include "game/survival/config_tables.h"

namespace fs = std::filesystem;

namespace {

// The disk, except that every write finds it full, as a phone's nearly full
// disk does after the file was created.
class FullDisk final : public vt::FileLayer {
 public:
  // Calls go on to the real file layer, apart from Write, so folders and files in these tests
  // really exist on the disk.
  vt::FileLayer& disk = vt::RealFiles();
  vt::Result<std::string> Read(const std::string& p, size_t max) override { return disk.Read(p, max); }
  bool IsFile(const std::string& p) override { return disk.IsFile(p); }
  std::vector<std::string> List(const std::string& f) override { return disk.List(f); }
  vt::Result<> MakeFolders(const std::string& f) override { return disk.MakeFolders(f); }
  // Creating a file still works, so a temporary file can be there by the time the first write
  // fails. That gives the check for a leftover .tmp file its meaning.
  vt::Result<Handle> Create(const std::string& p) override { return disk.Create(p); }
  vt::Result<> Write(Handle, std::string_view) override { return vt::Fail("write failed (No space left on device)"); }
  vt::Result<> Sync(Handle h) override { return disk.Sync(h); }
  vt::Result<> Close(Handle h) override { return disk.Close(h); }
  vt::Result<> Rename(const std::string& a, const std::string& b) override { return disk.Rename(a, b); }
  vt::Result<> Remove(const std::string& p) override { return disk.Remove(p); }
  vt::Result<> SyncFolder(const std::string& f) override { return disk.SyncFolder(f); }
};

class ConfigCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Clearing the folder first removes what an earlier process with the same id may have left.
    root_ = fs::path(::testing::TempDir()) / ("vt_config_copy_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "packed" / "Config");
    Sheets sheets;
    Sheet<DeathReasonCfg>& deaths = std::get<Sheet<DeathReasonCfg>>(sheets);
    deaths.rows.push_back(DeathReasonCfg{2, "death.reason.02"});
    // The cells run parallel to the rows, with one text per column, so each row added needs its
    // own entry here.
    deaths.cells.emplace_back(TableSchema<DeathReasonCfg>::kColumns.size());
    packed_ = EncodeSheets(sheets);
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before a test reads it.
    std::ofstream(root_ / "packed" / "Config" / "Config.data", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed_.data()), static_cast<std::streamsize>(packed_.size()));
    // Warnings and errors are kept and lower levels dropped, so a count of said_ tells how often
    // the player's log would complain.
    vt::log::set_sink([this](vt::log::Level level, std::string_view, std::string_view text) {
      if (level >= vt::log::Level::Warning) said_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must go before the fixture does. The managers
    // are shared by the whole process, so their rows are cleared as well.
    vt::log::set_sink({});
    fs::remove_all(root_);
    ConfigManager::ResetAll();
  }
  std::string Packed() const { return (root_ / "packed").string(); }
  std::string Writable() const { return (root_ / "writable").string(); }

  fs::path root_;
  std::vector<uint8_t> packed_;
  std::vector<std::string> said_;
};

TEST_F(ConfigCopyTest, ACopyThatCannotBeWrittenIsSaidOnceAndTheGameRunsOnThePackedFile) {
  const std::string oldCopy = "an older, longer copy from a previous version of the game";
  struct Case {
    const char* what;
    bool fullDisk;
    std::string reason;
  };
  const Case cases[] = {{"a full disk", true, "No space left on device"},
                        {"a file where the folder should be", false, "cannot create the folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves Config as a folder and the second needs a file of that name, so the
    // writable side is built again for each.
    fs::remove_all(root_ / "writable");
    fs::create_directories(root_ / "writable");
    if (c.fullDisk) {
      fs::create_directories(root_ / "writable" / "Config");
      std::ofstream(root_ / "writable" / "Config" / "Config.data") << oldCopy;
    } else {
      // A plain file now holds the name Config, so the folder of that name cannot be created.
      std::ofstream(root_ / "writable" / "Config") << oldCopy;
    }
    said_.clear();
    FullDisk full;
    // The full disk has to be simulated, while the blocking file is a real obstacle and needs only
    // the default file layer. The empty third argument is there to reach the fourth.
    const vt::Result<> result =
        c.fullDisk ? HandleConfigFile(Packed(), Writable(), {}, full) : HandleConfigFile(Packed(), Writable());
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_NE(DeathReasonCfgMgr::Instance().GetDataByID(2), nullptr);
    // The exact count catches both silence and a failure reported twice, and it guards the index
    // in the next line.
    ASSERT_EQ(said_.size(), 1u);
    EXPECT_NE(said_[0].find(c.reason), std::string::npos) << said_[0];
    // What was there before is whole, and nothing half-written is left.
    const fs::path kept = c.fullDisk ? root_ / "writable" / "Config" / "Config.data" : root_ / "writable" / "Config";
    // The old text must come back byte for byte, whether it stood in the copy itself or in the
    // file that blocked the folder.
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), oldCopy);
    // In the second case this path leads through a plain file, for which exists answers false and
    // does not throw.
    EXPECT_FALSE(fs::exists(root_ / "writable" / "Config" / "Config.data.tmp"));
  }
}

TEST_F(ConfigCopyTest, AFailedLoadIsLeftToTheCallerToLogOnce) {
  // Three bytes cannot hold the four-byte length at the start. The packed file itself is damaged
  // here, so there are no good bytes to run on and the load has to fail.
  std::ofstream(root_ / "packed" / "Config" / "Config.data", std::ios::binary | std::ios::trunc) << "abc";
  said_.clear();
  const vt::Result<> result = HandleConfigFile(Packed(), Writable());
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("Config.data: the file is 3 bytes"), std::string::npos) << result.error();
  // The error travels in the result alone. Comparing the lists, not their sizes, prints the
  // unwanted lines on failure.
  EXPECT_EQ(said_, std::vector<std::string>{});
}

}  // namespace
