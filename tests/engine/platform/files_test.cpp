// The whole-file reader, the atomic writer and the local date: what every
// reader and writer of files, and the daily reward, stand on.
#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/platform.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vt_files_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Put(const std::string& name, const std::string& bytes) {
    std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string folder_;
};

TEST_F(FilesTest, ReadsRegularFilesWholeAndRefusesTheRestNamingTheFile) {
  std::string content(40000, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  const std::string file = Put("data.bin", content);
  vt::Result<std::string> read = vt::ReadWholeFile(file);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, content);
  EXPECT_TRUE(vt::ReadWholeFile(file, content.size()).ok()) << "a file exactly at the bound is read";

  fs::create_directory(folder_ + "/Config.data");
  struct Case {
    std::string path;
    size_t bound;
    std::string says;
  };
  // A folder once reported 2^63-1 bytes and the reader tried to reserve them;
  // a device never ends.
  const Case cases[] = {{folder_ + "/Config.data", vt::kMaxWholeFileBytes, "not a regular file (a folder)"},
                        {"/dev/zero", vt::kMaxWholeFileBytes, "not a regular file"},
                        {file, content.size() - 1, "more than the 39999 bytes"},
                        {folder_ + "/missing.bin", vt::kMaxWholeFileBytes, "cannot open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    vt::Result<std::string> refused = vt::ReadWholeFile(c.path, c.bound);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().rfind(c.path + ": ", 0), 0u) << refused.error();
    EXPECT_NE(refused.error().find(c.says), std::string::npos) << refused.error();
  }
  EXPECT_TRUE(vt::PackagedFileExists(file));
  EXPECT_FALSE(vt::PackagedFileExists(folder_ + "/missing.bin"));
}

TEST_F(FilesTest, AtomicWriteReplacesWholeOrLeavesTheOldFile) {
  const std::string path = folder_ + "/Config.data";
  ASSERT_TRUE(vt::WriteFileAtomic(path, "first, longer").ok());
  ASSERT_TRUE(vt::WriteFileAtomic(path, "second").ok());
  EXPECT_EQ(*vt::ReadWholeFile(path), "second");
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // A folder where the temporary file must go fails the write the way a full
  // disk would, even for root; the old file stays and the error says why.
  fs::create_directory(path + ".tmp");
  vt::Result<> failed = vt::WriteFileAtomic(path, "third");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().rfind(path + ": not written, the old file is unchanged: ", 0), 0u) << failed.error();
  EXPECT_NE(failed.error().find("Is a directory"), std::string::npos) << failed.error();
  EXPECT_EQ(*vt::ReadWholeFile(path), "second");
}

TEST(PlatformDateTest, TheDaySetForTestsWinsOverTheSystemDate) {
  vt::Platform& platform = vt::Platform::Instance();
  platform.SetToday(17);
  EXPECT_EQ(platform.Today(), 17);
  platform.SetToday(std::nullopt);
  const int system = platform.Today();
  EXPECT_GE(system, 1);
  EXPECT_LE(system, 31);
}

}  // namespace
