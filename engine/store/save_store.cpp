// The save store: durable, atomic JSON records with a backup and damaged files
// kept aside. See save_store.h for the file layout and the guarantees.
#include "engine/store/save_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace vt {
namespace {

constexpr std::string_view kChannel = "store";
// Records are a few kilobytes; anything far larger is not one of ours and is
// refused before it is parsed.
constexpr std::uintmax_t kMaxRecordBytes = 8u * 1024u * 1024u;

std::string ErrnoText() { return std::string(std::strerror(errno)); }

std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Writes every byte or fails; retries the short writes and interruptions that
// POSIX allows.
bool WriteAll(int fd, std::string_view bytes) {
  const char* cursor = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, cursor, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    cursor += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// A rename is only durable once the folder's entry list reaches the disk.
bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Reads a whole file. False when it cannot be opened or read.
bool ReadBytes(const std::string& path, std::string& out, std::string& problem) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    problem = "cannot read the file size: " + ec.message();
    return false;
  }
  if (size > kMaxRecordBytes) {
    problem = "file is " + std::to_string(size) + " bytes, far larger than any record";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot open the file";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    problem = "read error";
    return false;
  }
  out = buffer.str();
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error(kChannel, "cannot create " + temp + ": " + ErrnoText() + "; " + path + " is unchanged");
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  std::string failure = ok ? "" : "write failed: " + ErrnoText();
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    failure = "fsync failed: " + ErrnoText();
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = "close failed: " + ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = "rename failed: " + ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    log::error(kChannel, "cannot write " + path + ": " + failure + "; the old file is unchanged");
    return false;
  }
  if (!SyncFolder(FolderOf(path))) {
    // The new file is in place; only its survival of a power cut is in doubt.
    log::warning(kChannel, "cannot fsync the folder of " + path + ": " + ErrnoText());
  }
  return true;
}

SaveStore::SaveStore(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) folder_ = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) log::error(kChannel, "cannot create the save folder " + folder_ + ": " + ec.message());
}

std::string SaveStore::PathOf(std::string_view key) const {
  return (std::filesystem::path(folder_) / (std::string(key) + ".json")).string();
}

std::string SaveStore::BackupPathOf(std::string_view key) const { return PathOf(key) + ".bak"; }

std::optional<nlohmann::json> SaveStore::Load(const std::string& path, const Check& check,
                                              std::string& problem) const {
  problem.clear();
  if (!FileExists(path)) return std::nullopt;
  std::string bytes;
  if (!ReadBytes(path, bytes, problem)) return std::nullopt;
  if (bytes.empty()) {
    problem = "the file is empty";
    return std::nullopt;
  }
  nlohmann::json value = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    problem = "not valid JSON (damaged or truncated)";
    return std::nullopt;
  }
  if (check) {
    try {
      problem = check(value);
    } catch (const std::exception& e) {
      problem = std::string("unreadable: ") + e.what();
    }
    if (!problem.empty()) return std::nullopt;
  }
  return value;
}

void SaveStore::MoveAside(const std::string& path, const std::string& problem) const {
  for (int n = 1; n < 100000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(aside, ec) || ec) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      log::error(kChannel, path + ": " + problem + "; could not move it aside (" + ErrnoText() +
                               "), it stays where it is");
      return;
    }
    SyncFolder(folder_);
    log::error(kChannel, path + ": " + problem + "; kept aside as " + aside);
    return;
  }
  log::error(kChannel, path + ": " + problem + "; no free name to move it aside, it stays where it is");
}

void SaveStore::KeepBackup(std::string_view key, const std::string& path) const {
  std::string bytes;
  std::string problem;
  if (!FileExists(path)) return;
  // Only a good record may replace the backup; a damaged main file would
  // otherwise destroy the one copy that can still be read.
  if (!Load(path, {}, problem)) {
    MoveAside(path, problem);
    return;
  }
  if (!ReadBytes(path, bytes, problem)) return;
  if (!WriteFileAtomic(BackupPathOf(key), bytes)) {
    log::warning(kChannel, "the backup of " + path + " was not refreshed");
  }
}

bool SaveStore::Write(std::string_view key, const nlohmann::json& value) {
  if (!is_open()) {
    log::error(kChannel, "write of " + std::string(key) + " before the store was opened");
    return false;
  }
  std::string bytes;
  try {
    bytes = value.dump(1, '\t');
  } catch (const std::exception& e) {
    log::error(kChannel, "cannot encode " + std::string(key) + ": " + e.what());
    return false;
  }
  const std::string path = PathOf(key);
  // The new record goes to its temporary file before the backup is touched, so
  // a full disk is found out while both old copies are still whole.
  const std::string temp = path + ".new";
  if (!WriteFileAtomic(temp, bytes)) {
    log::error(kChannel, "the record " + path + " was not replaced; the old one stays");
    return false;
  }
  KeepBackup(key, path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    log::error(kChannel, "cannot replace " + path + ": " + ErrnoText() + "; the old record is unchanged");
    ::unlink(temp.c_str());
    return false;
  }
  if (!SyncFolder(folder_)) log::warning(kChannel, "cannot fsync " + folder_ + ": " + ErrnoText());
  return true;
}

std::optional<nlohmann::json> SaveStore::Read(std::string_view key, const Check& check) {
  if (!is_open()) return std::nullopt;
  const std::string path = PathOf(key);
  const std::string backup = BackupPathOf(key);
  std::string problem;
  if (auto value = Load(path, check, problem)) return value;
  const bool mainMissing = problem.empty() && !FileExists(path);
  if (!mainMissing) MoveAside(path, problem);
  if (!FileExists(backup)) return std::nullopt;

  auto value = Load(backup, check, problem);
  if (!value) {
    MoveAside(backup, problem);
    log::error(kChannel, "no readable copy of " + std::string(key) + " is left; the caller's default is used");
    return std::nullopt;
  }
  log::warning(kChannel, std::string("restored ") + (mainMissing ? "the missing " : "") + path + " from its backup");
  std::string bytes;
  if (ReadBytes(backup, bytes, problem)) WriteFileAtomic(path, bytes);
  return value;
}

bool SaveStore::Remove(std::string_view key) {
  if (!is_open()) return false;
  const std::string path = PathOf(key);
  bool ok = true;
  // The backup goes first: a process stopped halfway must not leave a backup
  // that a later read would bring back as if the record still existed.
  for (const std::string& file : {BackupPathOf(key), path}) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
      log::error(kChannel, "cannot remove " + file + ": " + ErrnoText());
      ok = false;
    }
  }
  SyncFolder(folder_);
  return ok;
}

}  // namespace vt
