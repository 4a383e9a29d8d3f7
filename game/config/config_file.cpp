// Copy-then-parse of Config.data at start-up. See config_file.h.
#include "game/config/config_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace {

// Whoever handles the failed start-up logs it; logging here too would say it twice.
vt::Error Failure(const std::string& message) { return vt::Fail(message); }

std::string JoinFolder(const std::string& folder, const std::string& rest) {
  if (folder.empty()) return rest;
  if (folder.back() == '/' || folder.back() == '\\') return folder + rest;
  return folder + "/" + rest;
}

}  // namespace

std::string ConfigDataPath(const std::string& folder) { return JoinFolder(folder, "Config/Config.data"); }

std::optional<std::vector<uint8_t>> ReadPackagedFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

vt::Result<> HandleConfigFile(const std::string& readOnlyFolder, const std::string& writableFolder,
                                  const PackagedFileReader& reader) {
  const std::string source = ConfigDataPath(readOnlyFolder);
  std::optional<std::vector<uint8_t>> bytes = reader(source);
  if (!bytes) return Failure(source + ": the packed configuration file is missing or cannot be read");

  const std::string folder = JoinFolder(writableFolder, "Config");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Failure(folder + ": cannot create the folder (" + ec.message() + ")");

  const std::string copy = ConfigDataPath(writableFolder);
  {
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    if (!out) return Failure(copy + ": cannot write the configuration copy");
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    out.flush();
    if (!out) return Failure(copy + ": writing the configuration copy failed");
  }
  vt::log::info("config", "copied " + std::to_string(bytes->size()) + " bytes to " + copy);
  return ConfigManager::LoadConfig(copy);
}
