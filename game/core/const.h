// Names and colours the whole game shares: scene-object tags, the physics layer
// of the map's buildings, and the four text colours with their rich-text forms.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Const {

inline constexpr std::string_view TAG_TRASH_BIN = "trashBin";
inline constexpr std::string_view TAG_TRASH_ITEM = "trashItem";
inline constexpr std::string_view TAG_ENEMY = "enemy";
inline constexpr std::string_view LAYER_NO_COLLID = "NoCollid";

// Normal values.
inline constexpr vt::Color UNI_BLACK{0.196f, 0.196f, 0.196f, 1.0f};
// Values too low, prices not affordable.
inline constexpr vt::Color UNI_RED{0.957f, 0.1081f, 0.1081f, 1.0f};
// Greyed values.
inline constexpr vt::Color UNI_LIGHT_BLACK{0.585f, 0.585f, 0.585f, 1.0f};
// Gains.
inline constexpr vt::Color UNI_DARK_GREEN{0.12f, 0.566f, 0.0f, 1.0f};

// Six upper-case hexadecimal digits, each channel times 255 rounded to the
// nearest integer: UNI_BLACK gives "323232".
std::string ToHex(const vt::Color& color);

// "<color=#RRGGBB>" + text + "</color>".
std::string Colored(const vt::Color& color, std::string_view text);

}  // namespace Const
