// Loads Config.data into the sixteen table managers.
//
// The file is a little-endian int32 N followed by the N-byte packet (anything
// after it is ignored). The packet holds the tables back to back in the order
// of config_tables.h. A load either fills every table or, on any error, leaves
// every table empty and answers the error: a message naming the file, the
// table, the row and the field. Nothing escapes as an exception, and nothing
// is logged here: whoever handles the failed result logs it, once.
//
// Depends on game/config/config_tables.h, game/config/dynamic_packet.h,
// engine/core/result.h, engine/core/log.h (the warning about a short file).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/result.h"

class DynamicPacket;

class ConfigManager {
 public:
  // Reads the file at `cfgdatapath` and deserializes it.
  static vt::Result<> LoadConfig(const std::string& cfgdatapath);
  // The same over the bytes of a whole file (length prefix included).
  // `source` names the bytes in messages.
  static vt::Result<> LoadConfigBytes(std::span<const uint8_t> file, const std::string& source = "Config.data");
  // Asks each table manager, in file order, to read its table.
  static vt::Result<> Deserialize(DynamicPacket& packet);
  // Empties every table (tests; and a failed load).
  static void ResetAll();
};
