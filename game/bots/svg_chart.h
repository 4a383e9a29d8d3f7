// A tiny SVG chart writer for the balance report: bar charts and line
// charts, drawn as plain SVG text so the report needs no plotting library.
// The axes start at zero and end at a rounded maximum; labels are escaped,
// so any text (Chinese included) is safe in them.
//
// Depends on the standard library only.
#pragma once

#include <string>
#include <vector>

namespace bots {

struct Bar {
  std::string label;
  double value = 0;
};

struct Series {
  std::string name;
  std::vector<double> values;  // one per x step; NaN leaves a gap
};

struct ChartText {
  std::string title;
  std::string xLabel;
  std::string yLabel;
};

// One bar per entry, labelled below (a '\n' in a label starts a second
// line); negative values are drawn as 0.
std::string BarChartSvg(const ChartText& text, const std::vector<Bar>& bars);

// One polyline per series over x = 0, 1, 2…; `xTicks` names the steps (may
// be shorter than the longest series, or empty). A legend names the series.
std::string LineChartSvg(const ChartText& text, const std::vector<Series>& series,
                         const std::vector<std::string>& xTicks);

// A round upper end for an axis that must reach `max` (1, 2, 5 × 10^k).
double NiceCeiling(double max);

// Text made safe for SVG character data and attribute values.
std::string EscapeXml(const std::string& text);

}  // namespace bots
