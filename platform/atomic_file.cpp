#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 64 * 1024;
// Of a target's name, what goes into its temporary file's name.
constexpr std::size_t kTempNameRoom = 200;
// Links followed before giving up, as the kernel does.
constexpr int kMostLinks = 40;

void SetError(std::string* out, std::string text) {
  if (out != nullptr) *out = std::move(text);
}

// Where and why a replacement failed.
struct Failure {
  int error = 0;          // 0: no failure
  fs::path path;          // the file it was handling
  bool creating = false;  // the temporary file could not be made
};

// Writes what `fill` puts into a temporary file beside `path` and renames it
// over `path`. `fill` returns false with errno set and the file it was
// handling in *failedPath when it cannot go on.
Failure ReplaceWith(
    const fs::path& path, mode_t mode,
    const std::function<bool(int fd, fs::path* failedPath)>& fill) {
  const fs::path folder = path.parent_path();
  // A name near the longest a folder takes leaves no room for the suffix.
  const std::string name = path.filename().string().substr(0, kTempNameRoom);
  std::string temp = (folder / ("." + name + ".XXXXXX")).string();
  const int fd = Files().MakeTemp(temp.data());
  if (fd < 0) return {errno, folder, true};
  fs::path failedPath = path;
  bool ok = fill(fd, &failedPath) && Files().FChmod(fd, mode) == 0 &&
            Files().FSync(fd) == 0;
  int failure = ok ? 0 : errno;
  if (Files().Close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && Files().Rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    Files().Unlink(temp.c_str());
    return {failure, failedPath};
  }
  SyncFolder(folder);
  return {};
}

bool Replace(const fs::path& path, mode_t mode, std::string* error,
             const std::function<bool(int fd, fs::path* failedPath)>& fill) {
  const Failure failure = ReplaceWith(path, mode, fill);
  if (failure.error == 0) return true;
  SetError(error, FileErrorText(failure.creating       ? "create a file in"
                                : failure.path == path ? "write"
                                                       : "read",
                                failure.path, failure.error));
  return false;
}

// The permission bits a new file gets: 0666 less the umask. Read from the
// kernel rather than set and set back, which would race other threads.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

// Writes into a pipe, a device or a terminal as a shell's ">" would: there
// is no file to replace. `fd` is open for writing; 0 or errno.
int WriteInPlace(FileHandle& fd, std::string_view data) {
  if (!WriteAll(fd.get(), data.data(), data.size())) return errno;
  return fd.Close() == 0 ? 0 : errno;
}

}  // namespace

// A rename is durable only once the folder holding the name is synced.
void SyncFolder(const fs::path& folder) {
  const int fd = Files().Open(folder.c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return;
  Files().FSync(fd);
  Files().Close(fd);
}

void RemoveStaleTemporaries(const fs::path& folder, std::string_view prefix) {
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end;
       entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                    name.end(),
                    [](unsigned char c) { return std::isalnum(c) != 0; })) {
      Files().Unlink(entry->path().c_str());
    }
  }
}

std::string FileErrorText(std::string_view doing, const fs::path& path,
                          int error) {
  return "Cannot " + std::string(doing) + " " + path.string() + ": " +
         std::strerror(error);
}

bool FollowLinks(fs::path path, fs::path* target, int* error) {
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    char text[PATH_MAX];
    const ssize_t n = Files().ReadLink(path.c_str(), text, sizeof text);
    if (n < 0) {
      if (errno != EINVAL && errno != ENOENT && errno != ENOTDIR) {
        *error = errno;
        return false;
      }
      *target = std::move(path);
      return true;
    }
    if (static_cast<std::size_t>(n) == sizeof text) {
      *error = ENAMETOOLONG;
      return false;
    }
    const fs::path next(std::string(text, static_cast<std::size_t>(n)));
    // Not normalised: ".." after a linked folder is the kernel's to resolve.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  *error = ELOOP;
  return false;
}

int WriteOutputFile(const std::string& path, std::string_view data) {
  struct stat info {};
  if (Files().Stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) {
      // Blocks until a reader opens a pipe, as the shell would.
      FileHandle fd(Files().Open(path.c_str(), O_WRONLY | O_NOCTTY, 0));
      if (fd.get() < 0) return errno;
      struct stat opened {};
      if (Files().FStat(fd.get(), &opened) != 0) return errno;
      // Replaced by a file meanwhile: that is replaced whole below.
      if (!S_ISREG(opened.st_mode)) return WriteInPlace(fd, data);
    }
  } else if (errno != ENOENT) {
    return errno;
  }
  fs::path target;
  if (int error = 0; !FollowLinks(path, &target, &error)) return error;
  // The file replaced keeps its permission bits; a new one gets the usual.
  const mode_t mode =
      Files().Stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)
          ? info.st_mode & 0777
          : NewFileMode();
  return ReplaceWith(target, mode,
                     [&](int fd, fs::path*) {
                       return WriteAllAt(fd, data.data(), data.size(), 0);
                     })
      .error;
}

bool WriteFileAtomically(const fs::path& path, std::string_view data,
                         mode_t mode, std::string* error) {
  return Replace(path, mode, error, [&](int fd, fs::path*) {
    return WriteAllAt(fd, data.data(), data.size(), 0);
  });
}

bool CopyFileAtomically(const fs::path& from, const fs::path& to,
                        std::string* error) {
  const FileHandle source(Files().Open(from.c_str(), O_RDONLY, 0));
  struct stat info {};
  if (source.get() < 0 || Files().FStat(source.get(), &info) != 0) {
    SetError(error, FileErrorText("read", from, errno));
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, FileErrorText("read", from,
                                  S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    return false;
  }
  const bool copied =
      Replace(to, info.st_mode & 0777, error, [&](int fd, fs::path* failed) {
        std::vector<char> buffer(kChunk);
        off_t offset = 0;
        while (true) {
          const ssize_t n =
              Files().PRead(source.get(), buffer.data(), buffer.size(), offset);
          if (n < 0) {
            if (errno == EINTR) continue;
            *failed = from;
            return false;
          }
          if (n == 0) return true;
          if (!WriteAllAt(fd, buffer.data(), static_cast<std::size_t>(n),
                          offset)) {
            return false;
          }
          offset += n;
        }
      });
  return copied;
}

bool MakeFolders(const fs::path& folder, mode_t mode, std::string* error) {
  fs::path path;
  for (const fs::path& part : folder) {
    path /= part;
    struct stat info {};
    if (Files().Stat(path.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      SetError(error, FileErrorText("create folder", path, ENOTDIR));
      return false;
    }
    if (errno != ENOENT) {
      SetError(error, FileErrorText("create folder", path, errno));
      return false;
    }
    if (Files().MkDir(path.c_str(), mode) != 0 && errno != EEXIST) {
      SetError(error, FileErrorText("create folder", path, errno));
      return false;
    }
  }
  return true;
}

}  // namespace varnok::platform
