// The start-up step that brings the configuration in: the packed copy of
// Config.data is read from the read-only data folder, written over the copy in
// the writable folder, and the tables are parsed from that copy.
//
// Depends on game/config/config_manager.h, engine/core/log.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/config/config_manager.h"

// Reads all bytes of a packaged file, or nothing when it cannot. The platform
// layer may supply one that reads inside a packed application archive; the
// default reads the file system.
using PackagedFileReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;

std::optional<std::vector<uint8_t>> ReadPackagedFile(const std::string& path);

// The location of Config.data under a data folder: "<folder>/Config/Config.data".
std::string ConfigDataPath(const std::string& folder);

// Copies the packed Config.data into the writable folder and loads the copy.
// A missing or unreadable packed file, or a copy that cannot be written, is a
// failed result with a message naming the path; nothing is thrown.
vt::Result<> HandleConfigFile(const std::string& readOnlyFolder, const std::string& writableFolder,
                              const PackagedFileReader& reader = ReadPackagedFile);
