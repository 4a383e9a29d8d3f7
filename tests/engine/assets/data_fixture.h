// A throw-away cooked data folder for loader and audio tests: a few PNGs (one
// with a side file, one damaged), a short WAV and a damaged sound.
#pragma once

#include <string>

namespace vt::testing {

// Makes the folder (fresh each call) and answers its path with a trailing slash.
std::string MakeDataFolder(const std::string& name);

}  // namespace vt::testing
