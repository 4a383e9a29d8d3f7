// Whole-file reads through SDL_RWops, the POSIX file layer and the atomic
// writer (see files.h for why each exists).
//
// Depends on: files.h, engine/core/log.h, SDL2, POSIX (open, fsync, rename).
#include "engine/platform/files.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace vt {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::string Bytes(uint64_t n) { return std::to_string(n) + " bytes"; }

// A path the system can stat must be a regular file before it is opened: a
// folder reports a size of 2^63-1 through SDL, and a pipe or a device would
// block or never end. A path it cannot stat may still be inside the Android
// package, where SDL looks next.
Result<> CheckBeforeOpening(const std::string& path, size_t maxBytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
#ifdef __ANDROID__
    return Ok();
#else
    return Fail(path + ": cannot open (" + ErrnoText() + ")");
#endif
  }
  if (!S_ISREG(st.st_mode)) {
    return Fail(path + ": not a regular file (" + (S_ISDIR(st.st_mode) ? "a folder" : "a device or pipe") +
                "); not read");
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    return Fail(path + ": " + Bytes(static_cast<uint64_t>(st.st_size)) + ", more than the " + Bytes(maxBytes) +
                " a file of this kind may hold; not read");
  }
  return Ok();
}

class PosixFiles final : public FileLayer {
 public:
  Result<std::string> Read(const std::string& path, size_t maxBytes) override { return ReadWholeFile(path, maxBytes); }

  bool IsFile(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  std::vector<std::string> List(const std::string& folder) override {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

  Result<> MakeFolders(const std::string& folder) override {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(folder + ": cannot create the folder (" + ec.message() + ")");
    return Ok();
  }

  Result<Handle> Create(const std::string& path) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path + ": cannot create (" + ErrnoText() + ")");
    return fd;
  }

  // Retries the short writes and interruptions POSIX allows.
  Result<> Write(Handle fd, std::string_view bytes) override {
    const char* cursor = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
      ssize_t written = ::write(fd, cursor, left);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return Fail("write failed (" + ErrnoText() + ")");
      if (written == 0) return Fail("write failed (nothing written)");
      cursor += written;
      left -= static_cast<size_t>(written);
    }
    return Ok();
  }

  Result<> Sync(Handle fd) override {
    if (::fsync(fd) != 0) return Fail("fsync failed (" + ErrnoText() + ")");
    return Ok();
  }

  Result<> Close(Handle fd) override {
    if (::close(fd) != 0) return Fail("close failed (" + ErrnoText() + ")");
    return Ok();
  }

  Result<> Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(to + ": cannot rename " + from + " over it (" + ErrnoText() + ")");
    return Ok();
  }

  Result<> Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(path + ": cannot remove (" + ErrnoText() + ")");
    return Ok();
  }

  Result<> SyncFolder(const std::string& folder) override {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(folder + ": cannot open the folder to fsync it (" + ErrnoText() + ")");
    const bool ok = ::fsync(fd) == 0;
    const std::string reason = ok ? "" : ErrnoText();
    ::close(fd);
    if (!ok) return Fail(folder + ": folder fsync failed (" + reason + ")");
    return Ok();
  }
};

// Writes the temporary file whole and durable; the caller removes it on failure.
Result<> WriteDurably(FileLayer& files, const std::string& temp, std::string_view bytes) {
  Result<FileLayer::Handle> file = files.Create(temp);
  if (!file) return file.error_only();
  Result<> written = files.Write(*file, bytes);
  if (written) written = files.Sync(*file);
  Result<> closed = files.Close(*file);
  if (!written) return Fail(temp + ": " + written.error());
  if (!closed) return Fail(temp + ": " + closed.error());
  return Ok();
}

}  // namespace

bool PackagedFileExists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    SDL_ClearError();
    return false;
  }
  SDL_RWclose(rw);
  return true;
}

Result<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
  if (Result<> checked = CheckBeforeOpening(path, maxBytes); !checked) return checked.error_only();
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    std::string why = SDL_GetError();
    SDL_ClearError();
    return Fail(path + ": cannot open (" + why + ")");
  }
  // The reported size only sizes the buffer; the bound is enforced on what
  // is really read, since a size can be wrong or change under us.
  const Sint64 size = SDL_RWsize(rw);
  std::string out;
  if (size > 0) out.reserve(std::min(static_cast<uint64_t>(size), static_cast<uint64_t>(maxBytes)));
  char buffer[16384];
  size_t got = 0;
  while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
    if (out.size() + got > maxBytes) {
      SDL_RWclose(rw);
      return Fail(path + ": more than the " + Bytes(maxBytes) + " a file of this kind may hold; not read");
    }
    out.append(buffer, got);
  }
  SDL_RWclose(rw);
  if (size >= 0 && static_cast<Sint64>(out.size()) != size) {
    return Fail(path + ": read " + Bytes(out.size()) + " of " + Bytes(static_cast<uint64_t>(size)));
  }
  return out;
}

FileLayer& RealFiles() {
  static PosixFiles files;
  return files;
}

std::string FolderOf(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

Result<> WriteFileSynced(const std::string& path, std::string_view bytes, FileLayer& files) {
  Result<> written = WriteDurably(files, path, bytes);
  if (!written) (void)files.Remove(path);  // best effort; the error already says what failed
  return written;
}

Result<> WriteFileAtomic(const std::string& path, std::string_view bytes, FileLayer& files, const std::string& temp) {
  const std::string scratch = temp.empty() ? path + ".tmp" : temp;
  Result<> written = WriteDurably(files, scratch, bytes);
  if (written) written = files.Rename(scratch, path);
  if (!written) {
    (void)files.Remove(scratch);  // best effort; a leftover is cleared on the next write or start
    return Fail(path + ": not written, the old file is unchanged: " + written.error());
  }
  if (Result<> synced = files.SyncFolder(FolderOf(path)); !synced) {
    log::warning("files", path + " is written, but may not survive a power cut: " + synced.error());
  }
  return Ok();
}

}  // namespace vt
