// The file layer in memory, with its power-cut rules. See memory_files.h.
#include "engine/store/memory_files.h"

#include <algorithm>

namespace vt {

// Models a disk as numbered inodes and two name tables, names_ for the running program and
// durable_ for what a power cut leaves. Adding a name, Rename and Remove change names_ at once and
// queue the same change in pending_, and SyncFolder applies one folder's queued changes to
// durable_. Write appends to an inode's bytes and Sync copies them to synced, so contents and
// names become durable separately. AfterPowerCut builds its states from durable_, pending_ and
// synced, while Replay sends recorded calls back through the same methods.
std::string MemoryFiles::Normal(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

void MemoryFiles::Apply(std::map<std::string, int>& names, const NameChange& change) {
  if (!change.from.empty()) {
    auto it = names.find(change.from);
    // A change is all or nothing: if this table no longer maps the old name to the same inode, the
    // new name is not set either.
    if (it == names.end() || it->second != change.inode) return;
    names.erase(it);
  }
  if (!change.to.empty()) names[change.to] = change.inode;
}

bool MemoryFiles::FolderExists(const std::string& folder) const {
  return folder == "." || folders_.count(Normal(folder)) > 0;
}

void MemoryFiles::Put(const std::string& path, const std::string& bytes) {
  const std::string p = Normal(path);
  (void)MakeFolders(FolderOf(p));
  // A fresh inode even when the path exists, so a handle still open on the earlier file keeps
  // writing to the old one.
  const int inode = next_inode_++;
  inodes_[inode] = {bytes, bytes};
  names_[p] = inode;
  durable_[p] = inode;
}

std::optional<std::string> MemoryFiles::Get(const std::string& path) const {
  auto it = names_.find(Normal(path));
  if (it == names_.end()) return std::nullopt;
  // at() finds the inode because entries are never erased from inodes_, even when their last name
  // goes.
  return inodes_.at(it->second).bytes;
}

std::vector<std::string> MemoryFiles::Paths() const {
  std::vector<std::string> out;
  for (const auto& [path, inode] : names_) out.push_back(path);
  return out;
}

// Handles are replayed by number, so next_handle_ must start here where it stood when the calls
// were recorded: a Write noted for handle 3 needs the replayed Create to return 3 again.
void MemoryFiles::Replay(const std::vector<Call>& calls, size_t count) {
  using Op = Call::Op;
  for (size_t i = 0; i < count && i < calls.size(); ++i) {
    const Call& c = calls[i];
    // A replayed call does what it did the first time; a failure it met then
    // it meets again, so the results can be ignored here.
    switch (c.op) {
      case Op::Create: (void)Create(c.path); break;
      case Op::Write: (void)Write(c.handle, c.other); break;
      case Op::Sync: (void)Sync(c.handle); break;
      case Op::Close: (void)Close(c.handle); break;
      case Op::Rename: (void)Rename(c.path, c.other); break;
      case Op::Remove: (void)Remove(c.path); break;
      case Op::SyncFolder: (void)SyncFolder(c.path); break;
      case Op::MakeFolders: (void)MakeFolders(c.path); break;
    }
  }
}

std::vector<MemoryFiles> MemoryFiles::AfterPowerCut() const {
  std::vector<MemoryFiles> states;
  // The bound is inclusive: two pending changes give three states, with none, the first, or both
  // applied.
  for (size_t kept = 0; kept <= pending_.size(); ++kept) {
    MemoryFiles after(record_);
    after.folders_ = folders_;
    // Carried over so that a file created in the new state cannot take the number of an inode
    // copied below.
    after.next_inode_ = next_inode_;
    after.durable_ = durable_;
    for (size_t i = 0; i < kept; ++i) Apply(after.durable_, pending_[i]);
    after.names_ = after.durable_;
    for (const auto& [path, inode] : after.names_) {
      // Unsynced bytes are lost here: "ab" synced and then "c" appended leaves "ab", and a new
      // file never synced is left empty.
      const std::string& synced = inodes_.at(inode).synced;
      after.inodes_[inode] = {synced, synced};
    }
    states.push_back(std::move(after));
  }
  return states;
}

Result<std::string> MemoryFiles::Read(const std::string& path, size_t maxBytes) {
  std::optional<std::string> bytes = Get(path);
  if (!bytes) return Fail(path + ": cannot open (No such file or directory)");
  if (bytes->size() > maxBytes) {
    return Fail(path + ": " + std::to_string(bytes->size()) + " bytes, more than the " + std::to_string(maxBytes) +
                " bytes a file of this kind may hold; not read");
  }
  return *bytes;
}

bool MemoryFiles::IsFile(const std::string& path) { return names_.count(Normal(path)) > 0; }

std::vector<std::string> MemoryFiles::List(const std::string& folder) {
  std::vector<std::string> out;
  const std::string f = Normal(folder);
  for (const auto& [path, inode] : names_) {
    // Drops the folder and its slash: "save/a.json" listed for "save" gives "a.json".
    if (FolderOf(path) == f) out.push_back(path.substr(f.size() + 1));
  }
  return out;
}

Result<> MemoryFiles::MakeFolders(const std::string& folder) {
  Note({Call::Op::MakeFolders, folder, {}, -1});
  // Folders are taken as durable at once: the store makes its folder before
  // anything it writes can matter.
  for (std::string f = Normal(folder); !f.empty() && f != "." && f != "/"; f = FolderOf(f)) {
    if (names_.count(f)) return Fail(f + ": cannot create the folder (a file is there)");
    folders_.insert(f);
    // Ends the climb at a path that is its own parent, which would otherwise loop for ever.
    if (FolderOf(f) == f) break;
  }
  return Ok();
}

Result<FileLayer::Handle> MemoryFiles::Create(const std::string& path) {
  const std::string p = Normal(path);
  // Noted before the checks, so a failing call is recorded too. The handle is the one a success
  // would return; a failure does not use it up.
  Note({Call::Op::Create, p, {}, next_handle_});
  if (!FolderExists(FolderOf(p))) return Fail(p + ": cannot create (No such file or directory)");
  if (folders_.count(p)) return Fail(p + ": cannot create (Is a directory)");
  auto it = names_.find(p);
  int inode = 0;
  if (it != names_.end()) {
    // Emptying is taken as durable at once and the new bytes not: a file
    // written over in place may be found empty after a power cut.
    inode = it->second;
    inodes_[inode] = {};
  } else {
    inode = next_inode_++;
    inodes_[inode] = {};
    names_[p] = inode;
    pending_.push_back({FolderOf(p), {}, p, inode});
  }
  open_[next_handle_] = inode;
  return next_handle_++;
}

Result<> MemoryFiles::Write(Handle file, std::string_view bytes) {
  // Tests record_ before building the Call, which saves copying the bytes when nothing is
  // recorded.
  if (record_) Note({Call::Op::Write, {}, std::string(bytes), file});
  // The handle leads to an inode, not a path, so writes still reach the file after it is renamed
  // or removed.
  auto it = open_.find(file);
  if (it == open_.end()) return Fail("write failed (Bad file descriptor)");
  inodes_[it->second].bytes.append(bytes);
  return Ok();
}

Result<> MemoryFiles::Sync(Handle file) {
  Note({Call::Op::Sync, {}, {}, file});
  auto it = open_.find(file);
  if (it == open_.end()) return Fail("fsync failed (Bad file descriptor)");
  Inode& inode = inodes_[it->second];
  inode.synced = inode.bytes;
  return Ok();
}

Result<> MemoryFiles::Close(Handle file) {
  Note({Call::Op::Close, {}, {}, file});
  if (open_.erase(file) == 0) return Fail("close failed (Bad file descriptor)");
  return Ok();
}

Result<> MemoryFiles::Rename(const std::string& from, const std::string& to) {
  const std::string f = Normal(from);
  const std::string t = Normal(to);
  Note({Call::Op::Rename, f, t, -1});
  auto it = names_.find(f);
  if (it == names_.end()) return Fail(t + ": cannot rename " + f + " over it (No such file or directory)");
  if (folders_.count(t)) return Fail(t + ": cannot rename " + f + " over it (Is a directory)");
  const int inode = it->second;
  // Erasing before setting keeps the file when both names are equal; the other order would drop
  // it.
  names_.erase(it);
  names_[t] = inode;
  // Queued under the destination's folder, so syncing that folder commits both the old name's
  // removal and the new name.
  pending_.push_back({FolderOf(t), f, t, inode});
  return Ok();
}

Result<> MemoryFiles::Remove(const std::string& path) {
  const std::string p = Normal(path);
  Note({Call::Op::Remove, p, {}, -1});
  auto it = names_.find(p);
  // Removing a missing file succeeds and queues nothing.
  if (it == names_.end()) return Ok();
  pending_.push_back({FolderOf(p), p, {}, it->second});
  names_.erase(it);
  return Ok();
}

Result<> MemoryFiles::SyncFolder(const std::string& folder) {
  const std::string f = Normal(folder);
  Note({Call::Op::SyncFolder, f, {}, -1});
  if (!FolderExists(f)) return Fail(f + ": cannot open the folder to fsync it (No such file or directory)");
  // The changes of this folder reach the disk; those of other folders wait.
  std::vector<NameChange> rest;
  for (const NameChange& change : pending_) {
    if (change.folder == f) {
      // Applied in the order made, so a file created and then renamed has its first name in
      // durable_ when the rename looks for it.
      Apply(durable_, change);
    } else {
      rest.push_back(change);
    }
  }
  pending_ = std::move(rest);
  return Ok();
}

}  // namespace vt
