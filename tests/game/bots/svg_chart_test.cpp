// The report's SVG charts: axes that reach the data, bars in proportion,
// gaps where a series has no value, and text that cannot break the file.
#include "game/bots/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

namespace {

// The search moves on by one character after a match, so overlapping matches would be counted too.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The heights of the bars (<rect … height="H" fill="#…"/>), in order; the
// background rect has no numeric height.
std::vector<double> BarHeights(const std::string& svg) {
  std::vector<double> out;
  // The raw string needs its own delimiter, re, because the pattern itself contains a bracket
  // followed by a quote, which would end a plain one.
  std::regex bar(R"re(<rect x="[^"]+" y="[^"]+" width="[^"]+" height="([0-9.e+-]+)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator(); ++it)
    out.push_back(std::stod((*it)[1]));
  return out;
}

TEST(SvgChartTest, AxisEndsAtARoundValueAtOrAboveTheMaximum) {
  // The ceilings step through 1, 2 and 5 times a power of ten: 11 goes to 20, 43 to 50 and 180 to
  // 200. A maximum of zero or less gives 1, so the axis never has zero length.
  const std::pair<double, double> cases[] = {{0, 1}, {0.3, 0.5}, {1, 1}, {7, 10}, {10, 10}, {11, 20},
                                             {43, 50}, {180, 200}, {999, 1000}, {-5, 1}};
  for (auto [max, ceiling] : cases) {
    SCOPED_TRACE(max);
    EXPECT_DOUBLE_EQ(bots::NiceCeiling(max), ceiling);
  }
  EXPECT_DOUBLE_EQ(bots::NiceCeiling(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(SvgChartTest, BarsAreInProportionAndNegativeOnesAreFlat) {
  std::string svg = bots::BarChartSvg({"t", "x", "y"}, {{"a", 10}, {"b", 5}, {"c", -3}, {"d", 2.5}});
  std::vector<double> h = BarHeights(svg);
  ASSERT_EQ(h.size(), 4u);
  // Without this check, a chart with all bars flat would meet the ratios below.
  EXPECT_GT(h[0], 0);
  EXPECT_NEAR(h[1], h[0] / 2, 0.01);
  EXPECT_NEAR(h[2], 0, 0.01);
  EXPECT_NEAR(h[3], h[0] / 4, 0.01);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SvgChartTest, ASeriesWithAGapIsDrawnAsTwoLines) {
  const double gap = std::numeric_limits<double>::quiet_NaN();
  std::string svg = bots::LineChartSvg({"t", "day", "money"},
                                       {{"money", {1, 2, gap, 4, 5}}, {"shards", {0, 1, 2}}}, {"1", "2", "3", "4", "5"});
  // The gap splits money into the runs 1, 2 and 4, 5, which makes two lines, and shards adds the
  // third although it has fewer values than there are labels.
  EXPECT_EQ(Count(svg, "<polyline"), 3u);
  // A missing value must not be printed as a coordinate.
  EXPECT_EQ(Count(svg, "nan"), 0u);
  EXPECT_NE(svg.find(">money</text>"), std::string::npos);
  EXPECT_NE(svg.find(">shards</text>"), std::string::npos);
}

TEST(SvgChartTest, TextIsEscaped) {
  std::string svg = bots::BarChartSvg({"<b>&\"", "x", "y"}, {{"饥饿 <5>", 1}});
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  // Each character is escaped exactly once. Escaping the ampersand after the angle brackets would
  // turn &lt; into &amp;lt; and fail here.
  EXPECT_NE(svg.find("&lt;b&gt;&amp;&quot;"), std::string::npos);
  EXPECT_NE(svg.find("饥饿 &lt;5&gt;"), std::string::npos);
}

}  // namespace
