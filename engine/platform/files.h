// Files, the one way the engine and the game touch them.
//
// Reading: ReadWholeFile is the reader for every whole file, packaged data
// (on Android the data folder is inside the package, not a folder, so reads
// go through SDL's file streams, which reach into it) and the writable folder
// alike. It reads regular files only and never more than a bound, so a path
// that names a folder, a device or a damaged giant cannot exhaust memory.
//
// Writing: FileLayer is the handful of file calls a durable write is made of
// (create, write, fsync, close, rename, fsync of the folder). RealFiles() is
// the disk; tests and the save fuzzer stand a layer in memory in for it
// (engine/store/memory_files.h), which can also say what a power cut would
// leave. WriteFileAtomic is the one atomic writer: the save store and the
// configuration copy and exporter all use it.
//
// Depends on: engine/core/result.h (SDL2 and POSIX file calls in the .cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace vt {

// Larger than any file the game ships or writes (the configuration is tens of
// kilobytes, art side files and skeletons a few); a reader may ask for less.
inline constexpr size_t kMaxWholeFileBytes = 64u * 1024u * 1024u;

// True when the file can be opened for reading.
bool PackagedFileExists(const std::string& path);

// The whole of a regular file, or an error naming the file and what is wrong
// with it: missing, not a regular file, larger than `maxBytes`, unreadable.
Result<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = kMaxWholeFileBytes);

class FileLayer {
 public:
  using Handle = int;

  virtual ~FileLayer() = default;

  virtual Result<std::string> Read(const std::string& path, size_t maxBytes) = 0;
  // True when a regular file is there.
  virtual bool IsFile(const std::string& path) = 0;
  // The names (not paths) of the entries of a folder; empty when it cannot be listed.
  virtual std::vector<std::string> List(const std::string& folder) = 0;
  // Creates the folder and its parents when missing.
  virtual Result<> MakeFolders(const std::string& folder) = 0;

  // Creates `path`, or empties it when it is there, for writing.
  virtual Result<Handle> Create(const std::string& path) = 0;
  virtual Result<> Write(Handle file, std::string_view bytes) = 0;
  virtual Result<> Sync(Handle file) = 0;
  virtual Result<> Close(Handle file) = 0;
  // Replaces `to` with `from` in one step.
  virtual Result<> Rename(const std::string& from, const std::string& to) = 0;
  // Removing a file that is not there is not an error.
  virtual Result<> Remove(const std::string& path) = 0;
  // Makes the folder's list of names durable: a rename or a new file is only
  // safe from a power cut after it.
  virtual Result<> SyncFolder(const std::string& folder) = 0;
};

// The disk, through POSIX calls (Linux and Android both have them).
FileLayer& RealFiles();

// The folder part of a path ("." when it has none).
std::string FolderOf(const std::string& path);

// Creates `path`, writes `bytes` and fsyncs it, with no rename: for a
// scratch file that is renamed into place later, once other steps are done.
// On failure the partial file is removed.
Result<> WriteFileSynced(const std::string& path, std::string_view bytes, FileLayer& files = RealFiles());

// Writes `bytes` to `path` so that a crash or a power cut at any moment
// leaves either the old file or the new one, whole: a temporary file beside
// it (`temp`, or "<path>.tmp"), written, fsynced and closed, renamed over
// `path`, then the folder fsynced. On failure `path` is unchanged, the
// temporary file is removed, and the error names the file and the OS reason.
// Nothing is logged, except a folder fsync that fails after the rename: the
// new file is in place then, only its survival of a power cut is in doubt.
Result<> WriteFileAtomic(const std::string& path, std::string_view bytes, FileLayer& files = RealFiles(),
                         const std::string& temp = {});

}  // namespace vt
