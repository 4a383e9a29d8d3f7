// Reading Config.data: the length prefix, then every table in order. See
// config_manager.h.
#include "game/config/config_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/config/table_schema.h"

namespace {

// A failed load leaves no table behind: half-read tables would let the game
// start on a configuration that is partly missing.
vt::Error Failure(const std::string& message) {
  ConfigManager::ResetAll();
  return vt::Fail(message);
}

// The packet is the N bytes after the prefix. A file shorter than it declares
// gives the bytes that are there (the tables then fail to read if they needed
// the rest); bytes beyond N are ignored.
std::span<const uint8_t> PacketBytes(std::span<const uint8_t> file, int32_t declared) {
  const size_t available = file.size() - 4;
  const size_t take = std::min(available, static_cast<size_t>(declared));
  return file.subspan(4, take);
}

}  // namespace

void ConfigManager::ResetAll() {
  ForEachTable([](auto schema) { decltype(schema)::Manager::Instance().Clear(); });
}

vt::Result<> ConfigManager::Deserialize(DynamicPacket& packet) {
  try {
    ForEachTable([&](auto schema) { decltype(schema)::Manager::Instance().Deserialize(packet); });
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  return vt::Ok();
}

vt::Result<> ConfigManager::LoadConfigBytes(std::span<const uint8_t> file, const std::string& source) {
  if (file.size() < 4) {
    return Failure(source + ": the file is " + std::to_string(file.size()) + " bytes, too short for its length");
  }
  const int32_t declared =
      static_cast<int32_t>(uint32_t(file[0]) | uint32_t(file[1]) << 8 | uint32_t(file[2]) << 16 | uint32_t(file[3]) << 24);
  if (declared < 0) {
    return Failure(source + ": negative packet length " + std::to_string(declared));
  }
  const std::span<const uint8_t> bytes = PacketBytes(file, declared);
  if (bytes.size() < static_cast<size_t>(declared)) {
    vt::log::warning("config", source + ": declares " + std::to_string(declared) + " bytes but holds " +
                                   std::to_string(bytes.size()));
  }
  DynamicPacket packet(bytes);
  vt::Result<> result = Deserialize(packet);
  if (!result) return vt::Fail(source + ": " + result.error());
  return result;
}

vt::Result<> ConfigManager::LoadConfig(const std::string& cfgdatapath) {
  vt::Result<std::string> read = vt::ReadWholeFile(cfgdatapath);
  if (!read) return Failure(read.error());
  const auto* data = reinterpret_cast<const uint8_t*>(read->data());
  return LoadConfigBytes(std::span(data, read->size()), cfgdatapath);
}
