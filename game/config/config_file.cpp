// Copy-then-parse of Config.data at start-up. See config_file.h.
#include "game/config/config_file.h"

#include <cstdint>
#include <span>

#include "engine/core/log.h"

namespace {

// An empty folder returns `rest` alone, so the path stays relative instead of starting at the
// root. "data" and "data/" both lead to "data/Config/Config.data".
std::string JoinFolder(const std::string& folder, const std::string& rest) {
  if (folder.empty()) return rest;
  if (folder.back() == '/' || folder.back() == '\\') return folder + rest;
  return folder + "/" + rest;
}

// Writes the copy; a failure is said once and the game goes on without it.
void WriteCopy(const std::string& writableFolder, const std::string& bytes, vt::FileLayer& files) {
  const std::string copy = ConfigDataPath(writableFolder);
  // The folder has to exist before the file goes into it. If this step fails, the write is skipped
  // and `written` still holds the folder error for the warning.
  vt::Result<> written = files.MakeFolders(JoinFolder(writableFolder, "Config"));
  if (written) written = vt::WriteFileAtomic(copy, bytes, files);
  if (!written) {
    vt::log::warning("config", "the configuration copy was not written, the game runs on the packed file: " +
                                   written.error());
    return;
  }
  vt::log::info("config", "copied " + std::to_string(bytes.size()) + " bytes to " + copy);
}

}  // namespace

std::string ConfigDataPath(const std::string& folder) { return JoinFolder(folder, "Config/Config.data"); }

vt::Result<> HandleConfigFile(const std::string& readOnlyFolder, const std::string& writableFolder,
                              const PackagedFileReader& reader, vt::FileLayer& files) {
  const std::string source = ConfigDataPath(readOnlyFolder);
  // Calling an empty std::function would throw, so an unset reader is tested for first.
  vt::Result<std::string> bytes = reader ? reader(source) : vt::ReadWholeFile(source);
  if (!bytes) return bytes.error_only();

  // The copy is made before parsing and its outcome is not returned, so tables that fail to read
  // do not stop it from being written.
  WriteCopy(writableFolder, *bytes, files);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  return ConfigManager::LoadConfigBytes(std::span(data, bytes->size()), source);
}
