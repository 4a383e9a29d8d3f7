// The command line's value checks: what each option takes, and refusals that
// name the option instead of quietly running with another value.
#include "game/command_line.h"

#include <gtest/gtest.h>

namespace command_line {
namespace {

TEST(CommandLineTest, SeedsAreWholeNumbersInRangeOrRefused) {
  EXPECT_EQ(ParseSeed("0").value(), 0u);
  // This is 2^64 - 1, the largest value the type holds. The first bad value below is one more,
  // which must be refused and not wrap round to 0.
  EXPECT_EQ(ParseSeed("18446744073709551615").value(), 18446744073709551615u);
  // The C library's number readers would take several of these: they skip leading blanks, accept a
  // minus sign and stop quietly at the first character they cannot use.
  for (const char* bad : {"18446744073709551616", "99999999999999999999999", "-1", "0x10", "1e3", "", " 7", "7 "}) {
    SCOPED_TRACE(bad);
    vt::Result<uint64_t> r = ParseSeed(bad);
    // The streamed value is read only when the check fails, which is when there is one.
    ASSERT_FALSE(r.ok()) << "became " << r.value();
    EXPECT_EQ(r.error(), "--seed: '" + std::string(bad) + "' is not a whole number from 0 to 18446744073709551615");
  }
}

TEST(CommandLineTest, FrameStepsAreFiniteAndInRange) {
  EXPECT_DOUBLE_EQ(ParseFrameStep("0.016667").value(), 0.016667);
  EXPECT_DOUBLE_EQ(ParseFrameStep("0.25").value(), 0.25);
  // NaN compares false with both limits, so a test for too small or too large would let it
  // through. A reader that stops early would take 1/60 as 1 and 0.01s as 0.01.
  for (const char* bad : {"nan", "NaN", "inf", "-inf", "0", "0.0009", "0.3", "1/60", "", "0.01s"}) {
    SCOPED_TRACE(bad);
    vt::Result<double> r = ParseFrameStep(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "--dt: '" + std::string(bad) + "' is not a number of seconds from 0.001 to 0.25");
  }
}

TEST(CommandLineTest, WindowSizesAreWidthByHeight) {
  vt::Result<WindowSize> tall = ParseWindowSize("1080x2340");
  ASSERT_TRUE(tall.ok()) << tall.error();
  EXPECT_EQ(tall->width, 1080);
  EXPECT_EQ(tall->height, 2340);
  // Besides malformed text, this has one width below the accepted range, 63, and one height above
  // it, 9000. The separator is a small x only.
  for (const char* bad : {"1080", "1080x", "x2340", "1080X2340", "1080x2340x1", "63x100", "100x9000", "-5x100", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseWindowSize(bad).ok());
  }
}

TEST(CommandLineTest, AnEmptyFolderNameIsRefused) {
  // The option's name is passed in so that the error can repeat it.
  EXPECT_EQ(CheckFolder("--data-dir", "saves").value(), "saves");
  vt::Result<std::string> empty = CheckFolder("--data-dir", "");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error(), "--data-dir: the folder name is empty");
}

}  // namespace
}  // namespace command_line
