// The start-up step that brings the configuration in: the packed Config.data
// is read from the read-only data folder, copied atomically over the copy in
// the writable folder, and the tables are parsed from the bytes read.
//
// The copy is a convenience, not a need: when it cannot be written (a full
// disk, a read-only folder) the game says why, once, and runs on the packed
// bytes it already holds; the old copy, if any, is left whole.
//
// Depends on game/config/config_manager.h, engine/platform/files.h,
// engine/core/log.h.
#pragma once

#include <functional>
#include <string>

#include "engine/core/result.h"
#include "engine/platform/files.h"
#include "game/config/config_manager.h"

// Reads all bytes of a packaged file. Empty: vt::ReadWholeFile, which also
// reaches inside an Android package.
using PackagedFileReader = std::function<vt::Result<std::string>(const std::string& path)>;

// The location of Config.data under a data folder: "<folder>/Config/Config.data".
std::string ConfigDataPath(const std::string& folder);

// Copies the packed Config.data into the writable folder and loads it. A
// missing or unreadable packed file, or tables that do not read, fail with a
// message naming the path, for the caller to log; nothing is thrown.
vt::Result<> HandleConfigFile(const std::string& readOnlyFolder, const std::string& writableFolder,
                              const PackagedFileReader& reader = {}, vt::FileLayer& files = vt::RealFiles());
