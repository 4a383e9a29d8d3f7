// The save store: durable, atomic JSON records with a backup and damaged files
// kept aside. See save_store.h for the file layout and the guarantees.
#include "engine/store/save_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace vt {
namespace {

constexpr std::string_view kChannel = "store";

// The names an interrupted write leaves behind.
constexpr std::string_view kLeftoverEndings[] = {".json.new", ".json.new.tmp", ".json.bak.tmp", ".json.tmp"};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Refuses nesting deeper than any record before the parser sees it: the
// parser keeps a frame per open bracket, so a file of brackets alone would
// otherwise cost hundreds of bytes for each one.
Result<> CheckDepth(std::string_view bytes, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return Fail("nested deeper than " + std::to_string(maxDepth) + " levels, not a record");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return Ok();
}

}  // namespace

struct SaveStore::Loaded {
  nlohmann::json value;
  std::string bytes;
};

SaveStore::SaveStore(std::string folder, FileLayer& files) : folder_(std::move(folder)), files_(&files) {
  if (folder_.empty()) folder_ = ".";
  if (Result<> made = files_->MakeFolders(folder_); !made) log::error(kChannel, "cannot open the save store: " + made.error());
  RemoveLeftovers();
}

void SaveStore::RemoveLeftovers() const {
  int removed = 0;
  for (const std::string& name : files_->List(folder_)) {
    bool leftover = false;
    for (std::string_view end : kLeftoverEndings) leftover = leftover || EndsWith(name, end);
    if (!leftover) continue;
    const std::string path = InFolder(name);
    if (Result<> gone = files_->Remove(path); !gone) {
      log::warning(kChannel, gone.error());
      continue;
    }
    ++removed;
  }
  if (removed == 0) return;
  (void)files_->SyncFolder(folder_);  // a leftover that comes back after a power cut is removed next time
  log::info(kChannel, "removed " + std::to_string(removed) + " temporary files left by an interrupted write in " +
                          folder_);
}

// Plain string work: paths are built several times for every record read.
std::string SaveStore::InFolder(std::string_view name) const {
  std::string path = folder_;
  if (path.back() != '/') path += '/';
  path.append(name);
  return path;
}

std::string SaveStore::PathOf(std::string_view key) const { return InFolder(std::string(key) + ".json"); }

std::string SaveStore::BackupPathOf(std::string_view key) const { return PathOf(key) + ".bak"; }

Result<SaveStore::Loaded> SaveStore::Load(const std::string& path, const Check& check) const {
  Result<std::string> bytes = files_->Read(path, kMaxRecordBytes);
  if (!bytes) return bytes.error_only();
  if (bytes->empty()) return Fail(path + ": the file is empty");
  if (Result<> shape = CheckDepth(*bytes, kMaxRecordDepth); !shape) return Fail(path + ": " + shape.error());
  nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return Fail(path + ": not valid JSON (damaged or truncated)");
  if (check) {
    Result<> checked = Ok();
    try {
      checked = check(value);
    } catch (const std::exception& e) {
      checked = Fail(std::string("unreadable: ") + e.what());
    }
    if (!checked) return Fail(path + ": " + checked.error());
  }
  return Loaded{std::move(value), std::move(*bytes)};
}

void SaveStore::MoveAside(const std::string& path, const std::string& problem) const {
  for (int n = 1; n < 100000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    if (files_->IsFile(aside)) continue;
    if (Result<> moved = files_->Rename(path, aside); !moved) {
      log::error(kChannel, problem + "; could not move it aside (" + moved.error() + "), it stays where it is");
      return;
    }
    (void)files_->SyncFolder(folder_);  // if it comes back after a power cut, it is found damaged again
    log::error(kChannel, problem + "; kept aside as " + aside);
    return;
  }
  log::error(kChannel, problem + "; no free name to move it aside, it stays where it is");
}

void SaveStore::KeepBackup(std::string_view key, const std::string& path) {
  std::string good;
  if (auto known = known_good_.find(key); known != known_good_.end()) {
    good = known->second;
  } else {
    // Written before it was read: only a file that reads as a record may
    // replace the backup, or a damaged main file would destroy the one copy
    // that can still be read.
    if (!files_->IsFile(path)) return;
    Result<Loaded> loaded = Load(path, {});
    if (!loaded) {
      MoveAside(path, loaded.error());
      return;
    }
    good = std::move(loaded->bytes);
  }
  const std::string backup = BackupPathOf(key);
  if (Result<> kept = WriteFileAtomic(backup, good, *files_, backup + ".tmp"); !kept) {
    log::warning(kChannel, "the backup was not refreshed: " + kept.error());
  }
}

Result<> SaveStore::Write(std::string_view key, const nlohmann::json& value) {
  if (!is_open()) return Fail("write of " + std::string(key) + " before the save store was opened");
  const std::string path = PathOf(key);
  std::string bytes;
  try {
    bytes = value.dump(1, '\t');
  } catch (const std::exception& e) {
    return Fail(path + ": cannot encode the record (" + e.what() + "); the old one stays");
  }
  if (bytes.size() > kMaxRecordBytes) {
    return Fail(path + ": the record is " + std::to_string(bytes.size()) + " bytes, more than a record may hold; the old one stays");
  }
  // The new record is complete on disk before the backup is touched, so a
  // full disk is found out while both old copies are still whole.
  const std::string fresh = path + ".new";
  if (Result<> written = WriteFileSynced(fresh, bytes, *files_); !written) {
    return Fail(path + ": not replaced, the old record stays: " + written.error());
  }
  KeepBackup(key, path);
  if (Result<> moved = files_->Rename(fresh, path); !moved) {
    (void)files_->Remove(fresh);
    return Fail(path + ": not replaced, the old record stays: " + moved.error());
  }
  if (Result<> synced = files_->SyncFolder(folder_); !synced) {
    log::warning(kChannel, path + " is written, but may not survive a power cut: " + synced.error());
  }
  known_good_.insert_or_assign(std::string(key), std::move(bytes));
  return Ok();
}

std::optional<nlohmann::json> SaveStore::Read(std::string_view key, const Check& check) {
  if (!is_open()) return std::nullopt;
  const std::string path = PathOf(key);
  const std::string backup = BackupPathOf(key);
  const bool mainThere = files_->IsFile(path);
  if (mainThere) {
    Result<Loaded> loaded = Load(path, check);
    if (loaded) {
      known_good_.insert_or_assign(std::string(key), loaded->bytes);
      return std::move(loaded->value);
    }
    MoveAside(path, loaded.error());
  }
  if (!files_->IsFile(backup)) {
    if (mainThere) log::error(kChannel, "no backup of " + path + " either; the caller's default is used");
    return std::nullopt;
  }
  Result<Loaded> restored = Load(backup, check);
  if (!restored) {
    MoveAside(backup, restored.error());
    log::error(kChannel, "no readable copy of " + path + " is left; the caller's default is used");
    return std::nullopt;
  }
  log::warning(kChannel, std::string("restored ") + (mainThere ? "" : "the missing ") + path + " from its backup");
  if (Result<> put = WriteFileAtomic(path, restored->bytes, *files_); !put) log::warning(kChannel, put.error());
  known_good_.insert_or_assign(std::string(key), restored->bytes);
  return std::move(restored->value);
}

Result<> SaveStore::Remove(std::string_view key) {
  if (!is_open()) return Fail("removal of " + std::string(key) + " before the save store was opened");
  known_good_.erase(std::string(key));
  // The backup goes first: a process stopped halfway must not leave a backup
  // that a later read would bring back as if the record still existed.
  for (const std::string& file : {BackupPathOf(key), PathOf(key)}) {
    if (Result<> gone = files_->Remove(file); !gone) return gone;
  }
  (void)files_->SyncFolder(folder_);
  return Ok();
}

}  // namespace vt
