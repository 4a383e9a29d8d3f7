// Scenario script parsing: every command's shape, and refusals that name the line.
#include "engine/script/script.h"

#include <gtest/gtest.h>

namespace vt::script {
namespace {

TEST(ScriptParseTest, ReadsEveryCommand) {
  const char* source =
      "# sandbox walk\n"
      "\n"
      "wait 1.5\n"
      "frames 10\n"
      "tap UIPanelBag/btn_close\n"
      "tap-at 450 800\n"
      "drag 100 800 700 800 0.4\n"
      "key back\n"
      "expect Root/lbl_hp text \"生命 <b>\\\"12\\\"</b>\"\n"
      "expect Root/lbl_hp visible\n"
      "  expect Root/panel hidden   \n"
      "ad next fail\n"
      "shot lobby\n"
      "dump tree.json\n"
      "quit\n";
  ParseResult r = Parse(source, "walk.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 13u);
  EXPECT_EQ(r.commands[0].op, Op::Wait);
  EXPECT_FLOAT_EQ(r.commands[0].numbers[0], 1.5f);
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_EQ(r.commands[2].path, "UIPanelBag/btn_close");
  EXPECT_EQ(r.commands[4].numbers, (std::vector<float>{100, 800, 700, 800, 0.4f}));
  EXPECT_EQ(r.commands[6].op, Op::ExpectText);
  EXPECT_EQ(r.commands[6].text, "生命 <b>\"12\"</b>");
  EXPECT_EQ(r.commands[8].op, Op::ExpectHidden);
  EXPECT_EQ(r.commands[9].text, "fail");
  EXPECT_EQ(Describe(r.commands[4]), "drag 100 800 700 800 0.4");
}

TEST(ScriptParseTest, RefusalsNameTheFileAndLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"wait\n", "s.txt:1: wait takes 1 number(s)"},
      {"\nwait soon\n", "s.txt:2: 'soon' is not a number"},
      {"frames -1\n", "s.txt:1: frames must not be negative"},
      {"frames nan\n", "s.txt:1: 'nan' is not a number"},
      {"wait inf\n", "s.txt:1: 'inf' is not a number"},
      {"wait 1e30\n", "s.txt:1: wait is limited to 3600 seconds"},
      {"frames 3e9\n", "s.txt:1: frames is limited to 216000"},
      {"drag 0 0 1 1 -2\n", "s.txt:1: a drag lasts 0 to 3600 seconds"},
      {"tap\n", "s.txt:1: tap takes one path"},
      {"key home\n", "s.txt:1: the only key is 'key back'"},
      {"expect a/b shown\n", "s.txt:1: expect takes PATH text \"...\", PATH visible or PATH hidden"},
      {"expect a text \"open\n", "s.txt:1: unterminated quoted text"},
      {"ad next maybe\n", "s.txt:1: ad takes 'next complete', 'next fail' or 'next close'"},
      {"jump 3\n", "s.txt:1: unknown command 'jump'"},
  };
  for (const Case& c : cases) {
    ParseResult r = Parse(c.source, "s.txt");
    EXPECT_EQ(r.error, c.error) << c.source;
    EXPECT_TRUE(r.commands.empty());
  }
  EXPECT_EQ(ParseFile("/nonexistent/walk.txt").error, "/nonexistent/walk.txt: cannot open the script");
}

}  // namespace
}  // namespace vt::script
