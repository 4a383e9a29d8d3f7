// Rich-text forms of the shared colours.
#include "game/core/const.h"

#include <cmath>

namespace Const {

std::string ToHex(const vt::Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // Alpha is left out, so colours differing only in it give the same text.
  for (float channel : {color.r, color.g, color.b}) {
    // Clamping keeps value within 0 to 255, exactly two digits: 0.957 gives 244, written "F4".
    long value = std::lround(vt::clamp01(channel) * 255.0f);
    hex.push_back(kDigits[(value >> 4) & 0xF]);
    hex.push_back(kDigits[value & 0xF]);
  }
  return hex;
}

std::string Colored(const vt::Color& color, std::string_view text) {
  std::string out = "<color=#" + ToHex(color) + ">";
  out.append(text);
  out += "</color>";
  return out;
}

}  // namespace Const
