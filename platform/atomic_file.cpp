#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/files.h"

namespace varnok::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 64 * 1024;

void SetError(std::string* out, std::string text) {
  if (out != nullptr) *out = std::move(text);
}

// Writes what `fill` puts into a temporary file beside `path` and renames it
// over `path`. `fill` returns false with errno set and the file it was
// handling in *failedPath when it cannot go on.
bool Replace(const fs::path& path, mode_t mode, std::string* error,
             const std::function<bool(int fd, fs::path* failedPath)>& fill) {
  const fs::path folder = path.parent_path();
  std::string temp =
      (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = Files().MakeTemp(temp.data());
  if (fd < 0) {
    SetError(error, FileErrorText("create a file in", folder, errno));
    return false;
  }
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
    SetError(error, FileErrorText(failedPath == path ? "write" : "read",
                                  failedPath, failure));
    return false;
  }
  SyncFolder(folder);
  return true;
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
