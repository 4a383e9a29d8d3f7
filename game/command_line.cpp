// Checks of command-line values. See command_line.h.
#include "game/command_line.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace command_line {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole decimal in [lo, hi]; false for anything else (signs, hex, spaces).
template <class T>
bool WholeIn(std::string_view s, T lo, T hi, T& out) {
  if (!AllDigits(s)) return false;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

vt::Result<uint64_t> ParseSeed(std::string_view text) {
  uint64_t seed = 0;
  if (WholeIn<uint64_t>(text, 0, std::numeric_limits<uint64_t>::max(), seed)) return seed;
  return vt::Fail("--seed: '" + std::string(text) + "' is not a whole number from 0 to 18446744073709551615");
}

vt::Result<double> ParseFrameStep(std::string_view text) {
  double step = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), step, std::chars_format::fixed);
  bool whole = error == std::errc() && end == text.data() + text.size();
  // from_chars reads "nan" and "inf" too; a comparison with NaN is always
  // false, so the range test alone would let it through.
  if (whole && std::isfinite(step) && step >= 0.001 && step <= 0.25) return step;
  return vt::Fail("--dt: '" + std::string(text) + "' is not a number of seconds from 0.001 to 0.25");
}

vt::Result<WindowSize> ParseWindowSize(std::string_view text) {
  size_t x = text.find('x');
  WindowSize size;
  if (x != std::string_view::npos && WholeIn(text.substr(0, x), 64, 8192, size.width) &&
      WholeIn(text.substr(x + 1), 64, 8192, size.height))
    return size;
  return vt::Fail("--window: '" + std::string(text) + "' is not WIDTHxHEIGHT in pixels, each from 64 to 8192");
}

vt::Result<std::string> CheckFolder(std::string_view option, std::string_view text) {
  if (text.empty()) return vt::Fail(std::string(option) + ": the folder name is empty");
  return std::string(text);
}

}  // namespace command_line
