// Reading Config.data: the length prefix, then every table in order. See
// config_manager.h.
#include "game/config/config_manager.h"

#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "game/config/table_schema.h"

namespace {

// Not logged here: the caller that handles the failure logs it, once.
ConfigLoadResult Failure(const std::string& message) { return {false, message}; }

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

ConfigLoadResult ConfigManager::Deserialize(DynamicPacket& packet) {
  try {
    ForEachTable([&](auto schema) { decltype(schema)::Manager::Instance().Deserialize(packet); });
  } catch (const std::exception& e) {
    // Half-read tables would let the game start on a config that is partly
    // missing; better to have none at all and a clear error.
    ResetAll();
    return {false, e.what()};
  }
  return {};
}

ConfigLoadResult ConfigManager::LoadConfigBytes(std::span<const uint8_t> file, const std::string& source) {
  if (file.size() < 4) {
    ResetAll();
    return Failure(source + ": the file is " + std::to_string(file.size()) + " bytes, too short for its length");
  }
  const int32_t declared =
      static_cast<int32_t>(uint32_t(file[0]) | uint32_t(file[1]) << 8 | uint32_t(file[2]) << 16 | uint32_t(file[3]) << 24);
  if (declared < 0) {
    ResetAll();
    return Failure(source + ": negative packet length " + std::to_string(declared));
  }
  const std::span<const uint8_t> bytes = PacketBytes(file, declared);
  if (bytes.size() < static_cast<size_t>(declared)) {
    vt::log::warning("config", source + ": declares " + std::to_string(declared) + " bytes but holds " +
                                   std::to_string(bytes.size()));
  }
  DynamicPacket packet(bytes);
  ConfigLoadResult result = Deserialize(packet);
  if (!result.ok) return Failure(source + ": " + result.error);
  return result;
}

ConfigLoadResult ConfigManager::LoadConfig(const std::string& cfgdatapath) {
  std::ifstream in(cfgdatapath, std::ios::binary | std::ios::ate);
  if (!in) {
    ResetAll();
    return Failure(cfgdatapath + ": cannot open the configuration file");
  }
  const std::streamoff size = in.tellg();
  std::vector<uint8_t> file(size > 0 ? static_cast<size_t>(size) : 0);
  in.seekg(0);
  if (size < 0 || !in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()))) {
    ResetAll();
    return Failure(cfgdatapath + ": cannot read the configuration file");
  }
  return LoadConfigBytes(file, cfgdatapath);
}
