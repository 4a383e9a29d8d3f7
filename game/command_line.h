// Checks of the values the command line takes, kept apart from the
// command-line library so tests can reach them. Each answers the value, or a
// refusal naming the option and what is wrong, for main.cpp to print.
//
// Depends on: engine/core/result.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace command_line {

// --seed: a decimal number from 0 to 2^64 - 1. Larger values are refused
// rather than clamped, since two different seeds must not run alike.
vt::Result<uint64_t> ParseSeed(std::string_view text);

// --dt: seconds of one headless frame, a finite decimal from 0.001 to 0.25.
vt::Result<double> ParseFrameStep(std::string_view text);

// --window: "WxH" in pixels, each side 64 to 8192 ("1080x2340").
struct WindowSize {
  int width = 0;
  int height = 0;
};
vt::Result<WindowSize> ParseWindowSize(std::string_view text);

// --data-dir, --shots: a folder name must not be empty (an empty one would
// quietly mean the default folder or the current one).
vt::Result<std::string> CheckFolder(std::string_view option, std::string_view text);

}  // namespace command_line
