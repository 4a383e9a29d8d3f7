// The save store: whole records kept as JSON files under string keys in one
// writable folder.
//
// A record is "<key>.json". Every write goes to "<key>.json.tmp" first, is
// flushed and fsynced, and is then renamed over the old file, after which the
// folder itself is fsynced; a process killed at any moment therefore leaves
// either the old record or the new one, never a mix. Before the rename the
// previous good copy is kept as "<key>.json.bak". A record that cannot be read
// (damaged JSON, or refused by the caller's check, e.g. for wrong types) is
// moved aside as "<key>.json.damaged-<n>", never deleted, and the backup is
// used instead. A failed write leaves the old record in place and is logged.
//
// Depends on nlohmann-json (forward declarations here), the engine log and
// POSIX file calls (open, fsync, rename), which Linux and Android both have.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vt {

class SaveStore {
 public:
  // Looks at a record's JSON and answers an empty string when it is usable, or
  // a message naming the field that is wrong ("playerStatus.hp: expected an
  // integer"). The store adds the file name when it logs the message.
  using Check = std::function<std::string(const nlohmann::json&)>;

  SaveStore() = default;
  // Opens the store on a folder, creating it when missing.
  explicit SaveStore(std::string folder);

  const std::string& folder() const { return folder_; }
  bool is_open() const { return !folder_.empty(); }

  // Replaces the record under `key`. False when the write failed; the record
  // that was there stays untouched then.
  bool Write(std::string_view key, const nlohmann::json& value);

  // The record under `key`, or none when there is none that can be read.
  // Falls back to the backup when the main file is damaged or refused by
  // `check`; damaged files are moved aside and a log line names them.
  std::optional<nlohmann::json> Read(std::string_view key, const Check& check = {});

  // Drops the record and its backup. False when a file could not be removed.
  bool Remove(std::string_view key);

  // The file names used for a key, for tests and the inspector.
  std::string PathOf(std::string_view key) const;
  std::string BackupPathOf(std::string_view key) const;

 private:
  // Reads and checks one file. Gives the JSON when it is usable; otherwise
  // fills `problem` (empty when the file does not exist).
  std::optional<nlohmann::json> Load(const std::string& path, const Check& check, std::string& problem) const;
  // Moves a damaged file to the first free "<path>.damaged-<n>".
  void MoveAside(const std::string& path, const std::string& problem) const;
  // Makes the current main file the backup, when it is a good record.
  void KeepBackup(std::string_view key, const std::string& path) const;

  std::string folder_;
};

// Writes `bytes` to `path` durably and atomically: a temporary file beside it,
// fsync, rename, fsync of the folder. False (with a log line) on any failure,
// in which case `path` is unchanged and the temporary file is removed.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace vt
