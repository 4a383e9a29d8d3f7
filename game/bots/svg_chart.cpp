// A tiny SVG chart writer. See svg_chart.h.
#include "game/bots/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace bots {
namespace {

// Builds bar and line charts as SVG text on a canvas of fixed size. Both writers first find the
// largest finite value and round it up with NiceCeiling, because that one top scales the grid as
// well as the data. They then call Open, Axes and their own drawing code in that order, since
// later SVG elements paint over earlier ones, and close the svg element themselves. Labels pass
// through EscapeXml on their way out.
constexpr double kWidth = 640;
constexpr double kHeight = 360;
constexpr double kLeft = 64;
constexpr double kRight = 24;
constexpr double kTop = 40;
constexpr double kBottom = 64;
constexpr int kYTicks = 5;
// Colours that read on white and apart from each other.
const char* const kPalette[] = {"#2f5d8a", "#b3261e", "#3f6a2e", "#8a5a00", "#6b3f8a", "#00707a"};

// One decimal at most: 12.5 stays "12.5", while 12.0 becomes "12".
std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  std::string s = buffer;
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

double PlotWidth() { return kWidth - kLeft - kRight; }
double PlotHeight() { return kHeight - kTop - kBottom; }
// SVG y grows downwards, so the scale is flipped: 0 lands at y 296 and top at y 40. Values outside
// 0..top are held at the edge of the plot. top must not be zero, which NiceCeiling sees to.
double YOf(double value, double top) { return kTop + PlotHeight() * (1 - std::clamp(value / top, 0.0, 1.0)); }

// Leaves the svg element open for the caller to close. The white background goes first so that it
// lies under everything else.
void Open(std::ostringstream& out, const ChartText& text) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << kWidth / 2 << "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\" fill=\"#222\">"
      << EscapeXml(text.title) << "</text>\n";
}

// The y axis with its grid lines and tick values, and both axis labels.
void Axes(std::ostringstream& out, const ChartText& text, double top) {
  // Six lines for five steps: a top of 50 gives 0, 10, 20, 30, 40 and 50. The line at zero is
  // darker, as the base of the chart.
  for (int i = 0; i <= kYTicks; ++i) {
    double value = top * i / kYTicks;
    double y = YOf(value, top);
    out << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kWidth - kRight << "\" y2=\"" << y
        << "\" stroke=\"" << (i == 0 ? "#444" : "#ddd") << "\"/>\n"
        << "<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" fill=\"#444\">" << Num(value)
        << "</text>\n";
  }
  out << "<text x=\"" << kLeft + PlotWidth() / 2 << "\" y=\"" << kHeight - 8
      << "\" text-anchor=\"middle\" fill=\"#222\">" << EscapeXml(text.xLabel) << "</text>\n"
      << "<text transform=\"translate(16 " << kTop + PlotHeight() / 2
      << ") rotate(-90)\" text-anchor=\"middle\" fill=\"#222\">" << EscapeXml(text.yLabel) << "</text>\n";
}

// Starts at 0 and skips NaN and infinities, so an empty, all-negative or all-NaN list gives 0.
double MaxOf(const std::vector<double>& values) {
  double m = 0;
  for (double v : values)
    if (std::isfinite(v)) m = std::max(m, v);
  return m;
}

}  // namespace

std::string EscapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // Each input character is looked at once, so the ampersand of an entity just added is not
      // escaped again.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

double NiceCeiling(double max) {
  // Written as !(max > 0) so that NaN is caught too. Answering 1 gives an empty chart a usable
  // scale and keeps log10 away from zero.
  if (!(max > 0) || !std::isfinite(max)) return 1;
  // For 37 the power is 10; steps 1 and 2 give 10 and 20, too low, so 5 gives the answer 50. The
  // small tolerance keeps a rounding error from pushing an exact step up to the next.
  double power = std::pow(10.0, std::floor(std::log10(max)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= max * (1 - 1e-9)) return step * power;
  return 10 * power;
}

std::string BarChartSvg(const ChartText& text, const std::vector<Bar>& bars) {
  std::vector<double> values;
  for (const Bar& b : bars) values.push_back(b.value);
  const double top = NiceCeiling(MaxOf(values));
  std::ostringstream out;
  Open(out, text);
  Axes(out, text, top);
  // The test avoids a division by zero when there are no bars.
  const double slot = bars.empty() ? PlotWidth() : PlotWidth() / static_cast<double>(bars.size());
  // The bar takes 70 % of its slot and the rest is split between its sides: four bars give slots
  // of 138 and bars of 96.6.
  const double width = slot * 0.7;
  for (size_t i = 0; i < bars.size(); ++i) {
    // NaN and infinities are drawn as 0 here, unlike in a line chart, where they leave a gap.
    double value = std::isfinite(bars[i].value) ? std::max(0.0, bars[i].value) : 0;
    double x = kLeft + slot * static_cast<double>(i) + (slot - width) / 2;
    double y = YOf(value, top);
    double base = YOf(0, top);
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << base - y
        << "\" fill=\"" << kPalette[i % std::size(kPalette)] << "\"/>\n"
        << "<text x=\"" << x + width / 2 << "\" y=\"" << y - 4 << "\" text-anchor=\"middle\" fill=\"#222\">"
        << Num(value) << "</text>\n";
    // A label may take two lines ("greedy\nc1"), and its text shrinks when
    // many bars share the width, so neighbours never run into each other.
    std::istringstream lines(bars[i].label);
    // Text stays at 12 for up to nine bars; with ten the slot is 55.2 wide and the size drops to
    // 11.5.
    const double size = std::min(12.0, slot / 4.8);
    double lineY = base + 16;
    for (std::string line; std::getline(lines, line); lineY += size + 2)
      out << "<text x=\"" << x + width / 2 << "\" y=\"" << lineY << "\" text-anchor=\"middle\" font-size=\""
          << Num(size) << "\" fill=\"#222\">" << EscapeXml(line) << "</text>\n";
  }
  out << "</svg>\n";
  return out.str();
}

std::string LineChartSvg(const ChartText& text, const std::vector<Series>& series,
                         const std::vector<std::string>& xTicks) {
  double maxValue = 0;
  // The longer of the tick list and the longest series sets the spacing, so neither runs past the
  // right edge.
  size_t steps = xTicks.size();
  for (const Series& s : series) {
    maxValue = std::max(maxValue, MaxOf(s.values));
    steps = std::max(steps, s.values.size());
  }
  const double top = NiceCeiling(maxValue);
  // Five steps are four gaps of 138. A single step would divide by zero, so it sits at the left
  // edge.
  const double dx = steps > 1 ? PlotWidth() / static_cast<double>(steps - 1) : 0;
  std::ostringstream out;
  Open(out, text);
  Axes(out, text, top);
  for (size_t i = 0; i < xTicks.size(); ++i)
    out << "<text x=\"" << kLeft + dx * static_cast<double>(i) << "\" y=\"" << kHeight - kBottom + 16
        << "\" text-anchor=\"middle\" fill=\"#444\">" << EscapeXml(xTicks[i]) << "</text>\n";
  for (size_t k = 0; k < series.size(); ++k) {
    // Colours repeat from the seventh series on.
    const char* colour = kPalette[k % std::size(kPalette)];
    // A NaN ends one polyline; the next finite value starts another.
    std::string points;
    // Does nothing when no points are waiting, so several gaps in a row, or one at the start,
    // write no empty polyline.
    auto flush = [&] {
      if (!points.empty())
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"" << points
            << "\"/>\n";
      points.clear();
    };
    for (size_t i = 0; i < series[k].values.size(); ++i) {
      double v = series[k].values[i];
      if (!std::isfinite(v)) {
        flush();
        continue;
      }
      points += (points.empty() ? "" : " ") + Num(kLeft + dx * static_cast<double>(i)) + "," + Num(YOf(v, top));
    }
    // Writes the last stretch, which no gap has ended.
    flush();
    // Legend rows go down the right side 14 units apart, starting at the top of the plot.
    double ly = kTop + 14 * static_cast<double>(k);
    out << "<rect x=\"" << kWidth - kRight - 130 << "\" y=\"" << ly - 9 << "\" width=\"10\" height=\"10\" fill=\""
        << colour << "\"/>\n<text x=\"" << kWidth - kRight - 116 << "\" y=\"" << ly << "\" fill=\"#222\">"
        << EscapeXml(series[k].name) << "</text>\n";
  }
  out << "</svg>\n";
  return out.str();
}

}  // namespace bots
