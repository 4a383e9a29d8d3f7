// A file layer held in memory, for tests and the save fuzzer: the save store
// runs on it unchanged, without touching a disk, and it knows what a power
// cut would leave behind.
//
// It tracks durability the way a journaling file system gives it, and no
// better: a file's bytes survive a power cut only up to its last fsync; a new
// name, a rename or a removal only once its folder was fsynced. Folder
// changes not yet fsynced reach the disk in the order they were made, so a
// power cut keeps some first part of them (none, some, or all).
//
// Every call that changes something is recorded, so a test can run a save
// once and then replay any first part of its calls on a copy of the files
// from before, cut the power there and look at what is left.
//
// Depends on: engine/platform/files.h.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/files.h"

namespace vt {

class MemoryFiles final : public FileLayer {
 public:
  struct Call {
    enum class Op { Create, Write, Sync, Close, Rename, Remove, SyncFolder, MakeFolders };
    Op op;
    std::string path;   // the file or folder; Rename: from
    std::string other;  // Rename: to; Write: the bytes
    Handle handle = -1;
  };

  // `record`: keep the list of calls (the fuzzer has no use for it).
  explicit MemoryFiles(bool record = true) : record_(record) {}

  // Puts a whole file in place, as durable as if it had been there for ever.
  void Put(const std::string& path, const std::string& bytes);
  // The current bytes of a file, or none.
  std::optional<std::string> Get(const std::string& path) const;
  // The names of every file, sorted (whole paths).
  std::vector<std::string> Paths() const;

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Runs the first `count` of `calls` on these files.
  void Replay(const std::vector<Call>& calls, size_t count);
  // Every state a power cut now could leave, each as files with nothing
  // pending: one for each first part of the unsynced folder changes.
  std::vector<MemoryFiles> AfterPowerCut() const;

  Result<std::string> Read(const std::string& path, size_t maxBytes) override;
  bool IsFile(const std::string& path) override;
  std::vector<std::string> List(const std::string& folder) override;
  Result<> MakeFolders(const std::string& folder) override;
  Result<Handle> Create(const std::string& path) override;
  Result<> Write(Handle file, std::string_view bytes) override;
  Result<> Sync(Handle file) override;
  Result<> Close(Handle file) override;
  Result<> Rename(const std::string& from, const std::string& to) override;
  Result<> Remove(const std::string& path) override;
  Result<> SyncFolder(const std::string& folder) override;

 private:
  struct Inode {
    std::string bytes;
    std::string synced;  // what a power cut leaves of it
  };
  // A change of a folder's names not yet made durable by a folder fsync.
  struct NameChange {
    std::string folder;
    std::string from;  // empty: a new name
    std::string to;    // empty: a removal
    int inode = 0;
  };

  static std::string Normal(const std::string& path);
  static void Apply(std::map<std::string, int>& names, const NameChange& change);
  bool FolderExists(const std::string& folder) const;

  std::map<int, Inode> inodes_;
  std::map<std::string, int> names_;    // as the program sees them now
  std::map<std::string, int> durable_;  // as the disk has them
  std::vector<NameChange> pending_;
  std::set<std::string> folders_;
  std::map<Handle, int> open_;
  int next_inode_ = 1;
  Handle next_handle_ = 3;
  std::vector<Call> calls_;
  bool record_ = true;
  void Note(Call call) {
    if (record_) calls_.push_back(std::move(call));
  }
};

}  // namespace vt
