// Scenario script parsing: every command's shape, and refusals that name the
// file and line.
#include "engine/script/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vt::script {
namespace {

// Runs script text through Parse, and files on disk through ParseFile, and checks the Result that
// comes back. An accepted script gives a list of commands, checked by fields such as op, path,
// text, numbers and line. A refused one gives an error, compared as whole text for Parse and as a
// prefix for ParseFile. The wording of the messages is therefore part of the contract: changing a
// message or a limit in the parser means changing the tables here.
TEST(ScriptParseTest, ReadsEveryCommand) {
  // The byte-order mark sits before the #, so the first line reads as a comment only once the mark
  // is dropped.
  const char* source =
      "\xEF\xBB\xBF# sandbox walk, saved by an editor that writes a byte-order mark\n"
      "\n"
      "wait 1.5\n"
      "frames 10\n"
      "tap UIPanelBag/btn_close\n"
      "tap-at 450 800\n"
      "drag 100 800 700 800 0.4\n"
      "key back\n"
      "expect Root/lbl_hp text \"生命 <b>\\\"12\\\"</b>\"\n"
      "expect **/UIPanelChair/lbl_sub_title visible\n"
      "  expect Root/panel hidden   \n"
      "ad next fail\n"
      "shot lobby\n"
      "dump tree.json\n"
      "tap-if **/btn_ok\n"
      "hold world/map/building_0 0.75\n"
      "lint\n"
      "expect **/bar width 698\n"
      "expect-log \"LoadBaseCor step 3/6\"\n"
      "expect-log-count \"gallery: reward\" 1\n"
      "expect-file GlobalData.json contains \"\\\"music\\\": false\"\n"
      "quit\n";
  Result<std::vector<Command>> r = Parse(source, "walk.txt");
  ASSERT_TRUE(r.ok()) << r.error();
  const std::vector<Command>& c = *r;
  // 22 source lines less the comment and the empty line leave 20 commands. A wrong count must end
  // the test here, because the checks below index up to c[18].
  ASSERT_EQ(c.size(), 20u);
  EXPECT_EQ(c[0].op, Op::Wait);
  EXPECT_FLOAT_EQ(c[0].numbers[0], 1.5f);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[2].path, "UIPanelBag/btn_close");
  // Vectors compare floats exactly, so 0.4 has to parse to the same float as the literal 0.4f.
  EXPECT_EQ(c[4].numbers, (std::vector<float>{100, 800, 700, 800, 0.4f}));
  EXPECT_EQ(c[6].op, Op::ExpectText);
  // The outer quotes go and \" becomes a plain quote, while tags, spaces and UTF-8 text stay as
  // written.
  EXPECT_EQ(c[6].text, "生命 <b>\"12\"</b>");
  EXPECT_EQ(c[7].path, "**/UIPanelChair/lbl_sub_title");
  // This command is indented and has trailing spaces in the source; neither may end up in its
  // words.
  EXPECT_EQ(c[8].op, Op::ExpectHidden);
  EXPECT_EQ(c[9].text, "fail");
  EXPECT_EQ(c[12].op, Op::TapIf);
  EXPECT_EQ(c[12].path, "**/btn_ok");
  EXPECT_EQ(c[13].op, Op::Hold);
  EXPECT_EQ(c[13].numbers, (std::vector<float>{0.75f}));
  EXPECT_EQ(c[14].op, Op::Lint);
  // Describe turns a command back into script text, with numbers in short form: 0.4, not the
  // longer decimal value the float really holds.
  EXPECT_EQ(Describe(c[4]), "drag 100 800 700 800 0.4");
  EXPECT_EQ(Describe(c[13]), "hold world/map/building_0 0.75");
  EXPECT_EQ(c[15].op, Op::ExpectWidth);
  EXPECT_EQ(c[15].numbers, (std::vector<float>{698}));
  EXPECT_EQ(c[16].op, Op::ExpectLog);
  EXPECT_EQ(c[16].text, "LoadBaseCor step 3/6");
  EXPECT_EQ(c[17].op, Op::ExpectLogCount);
  EXPECT_EQ(c[17].text, "gallery: reward");
  EXPECT_EQ(c[17].numbers, (std::vector<float>{1}));
  EXPECT_EQ(c[18].op, Op::ExpectFile);
  EXPECT_EQ(c[18].path, "GlobalData.json");
  EXPECT_EQ(c[18].text, "\"music\": false");
}

TEST(ScriptParseTest, RefusalsNameTheFileAndLine) {
  using namespace std::string_literals;  // sources with a NUL byte in them
  // The source is a std::string because two cases hold NUL bytes. With the s suffix the literal
  // keeps its full length, where a plain C string would end at "wa".
  struct Case {
    std::string source;
    const char* error;
  };
  const Case cases[] = {
      {"wait\n", "s.txt:1: wait takes 1 number(s)"},
      {"\nwait soon\n", "s.txt:2: 'soon' is not a decimal number"},
      {"frames -1\n", "s.txt:1: frames must not be negative"},
      {"frames 1.5\n", "s.txt:1: frames takes a whole number"},
      {"wait 0x10\n", "s.txt:1: '0x10' is not a decimal number"},
      {"tap-at 1e 2\n", "s.txt:1: '1e' is not a decimal number"},
      {"frames nan\n", "s.txt:1: 'nan' is not a decimal number"},
      {"wait inf\n", "s.txt:1: 'inf' is not a decimal number"},
      {"wait 1e30\n", "s.txt:1: wait is limited to 3600 seconds"},
      {"frames 3e9\n", "s.txt:1: frames is limited to 216000"},
      {"drag 0 0 1 1 -2\n", "s.txt:1: a drag lasts 0 to 3600 seconds"},
      {"tap\n", "s.txt:1: tap takes one path"},
      {"tap **/\n", "s.txt:1: '**/' names no object"},
      {"tap a//b\n", "s.txt:1: 'a//b' has an empty name between slashes"},
      {"expect a/**/b hidden\n", "s.txt:1: 'a/**/b': ** may only start a path, as **/"},
      {"hold a/b\n", "s.txt:1: hold takes a path and 1 number(s)"},
      {"hold a/b -1\n", "s.txt:1: a hold lasts 0 to 3600 seconds"},
      {"tap-if a b\n", "s.txt:1: tap-if takes one path"},
      {"key home\n", "s.txt:1: the only key is 'key back'"},
      {"expect a/b shown\n", "s.txt:1: expect takes PATH text \"...\", PATH visible, PATH hidden, PATH width N, PATH x N or PATH y N"},
      {"expect a text \"open\n", "s.txt:1: unterminated quoted text"},
      {"expect a width wide\n", "s.txt:1: 'wide' is not a decimal number"},
      {"expect-log step 3\n", "s.txt:1: expect-log takes one text, in quotes when it holds spaces"},
      {"expect-log-count \"reward\"\n", "s.txt:1: expect-log-count takes a text and a count"},
      {"expect-log-count reward 1.5\n", "s.txt:1: expect-log-count takes a whole count from 0"},
      {"expect-log-count reward -1\n", "s.txt:1: expect-log-count takes a whole count from 0"},
      {"expect-file a.json holds x\n", "s.txt:1: expect-file takes NAME contains \"...\" or NAME missing"},
      {"expect-file a.json missing now\n", "s.txt:1: expect-file takes NAME contains \"...\" or NAME missing"},
      {"expect-file ../a.json contains x\n",
       "s.txt:1: expect-file: '../a.json' must be a plain file name inside the save folder"},
      {"ad next maybe\n", "s.txt:1: ad takes 'next complete', 'next fail' or 'next close'"},
      {"shot ../escape\n", "s.txt:1: '../escape' must not start with a dot"},
      {"shot /tmp/x\n", "s.txt:1: '/tmp/x' must be a plain file name inside the shots folder"},
      {"dump sub/tree.json\n", "s.txt:1: 'sub/tree.json' must be a plain file name inside the shots folder"},
      {"shot \"\"\n", "s.txt:1: an empty name"},
      {"lint now\n", "s.txt:1: lint takes nothing"},
      {"jump 3\n", "s.txt:1: unknown command 'jump'"},
      {"wait 1\n\xEF\xBB\xBFwait 2\n", "s.txt:2: a byte-order mark in the middle of the script"},
      {"wait 1\nwa\0it 2\n"s, "s.txt:2: control character 0 in the line"},
      {"\xFF\xFEw\0a\0"s, "s.txt: the script is UTF-16; save it as UTF-8"},
      {"", "s.txt: the script has no command"},
      {"# only a comment\n\n", "s.txt: the script has no command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Result<std::vector<Command>> r = Parse(c.source, "s.txt");
    // An accepted source has no error to compare, so it ends the test; a wrong message lets the
    // remaining cases run.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.error);
  }
}

// ParseFile has to look at the kind and size of a file before reading it: /dev/zero opens fine but
// never reaches an end.
TEST(ScriptParseTest, ReadsOnlyRegularFilesOfScriptSize) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "script_parse_test";
  fs::create_directories(dir);
  fs::path big = dir / "big.txt";
  {
    // The inner block closes the stream, so the whole file is on disk before ParseFile measures
    // it.
    std::ofstream out(big, std::ios::binary);
    std::string line = "frames 1\n";
    // Writes 9-byte lines until the limit is passed. The last one starts at n = 1048572, still
    // within 1048576, so the file ends at 1048581 bytes, the size the expected message names.
    for (size_t n = 0; n <= kMaxScriptBytes; n += line.size()) out << line;
  }
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {"/nonexistent/walk.txt", "/nonexistent/walk.txt: cannot open"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir.string(), dir.string() + ": not a regular file"},
      {big.string(), big.string() + ": 1048581 bytes, more than the 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Result<std::vector<Command>> r = ParseFile(c.path);
    ASSERT_FALSE(r.ok());
    // rfind from position 0 matches just at the start, so the message may go on with further
    // detail after the expected part.
    EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << r.error();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt::script
