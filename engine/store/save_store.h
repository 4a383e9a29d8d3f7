// The save store: whole records kept as JSON files under string keys in one
// writable folder.
//
// A record is "<key>.json". A write puts the new record in "<key>.json.new"
// and fsyncs it, refreshes the backup "<key>.json.bak" with the last good
// record (through "<key>.json.bak.tmp", renamed into place), then renames the
// new file over the record and fsyncs the folder. A crash or a power cut at
// any moment therefore leaves the old record or the new one, whole, and a
// backup that is a good record too. Temporary files an interrupted write left
// are removed when the store opens.
//
// A record that cannot be read (damaged JSON, larger than any real record,
// nested deeper than any real record, or refused by the caller's check) is
// moved aside as "<key>.json.damaged-<n>", never deleted, and the backup is
// used instead; the store logs what it did, once. A failed write leaves the
// old record in place and comes back as an error for the caller to log.
//
// Depends on nlohmann-json (forward declarations here), the engine log and
// the file layer of engine/platform/files.h.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "engine/platform/files.h"

namespace vt {

class SaveStore {
 public:
  // Real records are a kilobyte or two; this leaves ample room and still
  // keeps a damaged file from costing a phone its memory at every start.
  static constexpr size_t kMaxRecordBytes = 256u * 1024u;
  // Real records nest three deep.
  static constexpr int kMaxRecordDepth = 32;

  // Looks at a record's JSON and fails with a message naming the field that
  // is wrong ("playerStatus.hp: expected an integer"). The store adds the
  // file name when it logs the message.
  using Check = std::function<Result<>(const nlohmann::json&)>;

  SaveStore() = default;
  // Opens the store on a folder, creating it when missing, and removes the
  // temporary files of writes that were cut short.
  explicit SaveStore(std::string folder, FileLayer& files = RealFiles());

  const std::string& folder() const { return folder_; }
  bool is_open() const { return !folder_.empty(); }

  // Replaces the record under `key`. On failure the record that was there
  // stays untouched and the error names the file and the reason.
  Result<> Write(std::string_view key, const nlohmann::json& value);

  // The record under `key`, or none when there is none that can be read.
  // Falls back to the backup when the main file is damaged or refused by
  // `check`; damaged files are moved aside and a log line names them.
  std::optional<nlohmann::json> Read(std::string_view key, const Check& check = {});

  // Drops the record and its backup.
  Result<> Remove(std::string_view key);

  // The file names used for a key, for tests and the inspector.
  std::string PathOf(std::string_view key) const;
  std::string BackupPathOf(std::string_view key) const;

 private:
  struct Loaded;
  // Reads, parses and checks one file.
  Result<Loaded> Load(const std::string& path, const Check& check) const;
  // Moves a damaged file to the first free "<path>.damaged-<n>".
  void MoveAside(const std::string& path, const std::string& problem) const;
  // Makes the last good record the backup, before it is replaced.
  void KeepBackup(std::string_view key, const std::string& path);
  void RemoveLeftovers() const;
  std::string InFolder(std::string_view name) const;

  std::string folder_;
  FileLayer* files_ = nullptr;
  // The bytes of the record last read or written under each key: the copy
  // known to be good, so that a damaged main file never becomes the backup.
  std::map<std::string, std::string, std::less<>> known_good_;
};

}  // namespace vt
