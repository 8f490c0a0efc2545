#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace varnok::platform {
namespace {

FileSystem& Real() {
  static FileSystem real;
  return real;
}

FileSystem*& Current() {
  static FileSystem* current = &Real();
  return current;
}

}  // namespace

int FileSystem::Open(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int FileSystem::Close(int fd) { return close(fd); }

ssize_t FileSystem::PRead(int fd, void* buffer, std::size_t count,
                          off_t offset) {
  return pread(fd, buffer, count, offset);
}

ssize_t FileSystem::PWrite(int fd, const void* buffer, std::size_t count,
                           off_t offset) {
  return pwrite(fd, buffer, count, offset);
}

ssize_t FileSystem::Write(int fd, const void* buffer, std::size_t count) {
  return write(fd, buffer, count);
}

int FileSystem::FStat(int fd, struct stat* info) { return fstat(fd, info); }

int FileSystem::Stat(const char* path, struct stat* info) {
  return stat(path, info);
}

int FileSystem::FTruncate(int fd, off_t length) {
  return ftruncate(fd, length);
}

int FileSystem::FSync(int fd) { return fsync(fd); }

int FileSystem::FChmod(int fd, mode_t mode) { return fchmod(fd, mode); }

int FileSystem::Lock(int fd, int operation) {
  int result;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

int FileSystem::MakeTemp(char* pattern) { return mkostemp(pattern, O_CLOEXEC); }

int FileSystem::Rename(const char* from, const char* to) {
  return std::rename(from, to);
}

int FileSystem::Link(const char* from, const char* to) {
  return link(from, to);
}

ssize_t FileSystem::ReadLink(const char* path, char* buffer, std::size_t size) {
  return readlink(path, buffer, size);
}

int FileSystem::Unlink(const char* path) { return unlink(path); }

int FileSystem::MkDir(const char* path, mode_t mode) {
  return mkdir(path, mode);
}

int FileSystem::RmDir(const char* path) { return rmdir(path); }

FileSystem& Files() { return *Current(); }

FileSystem* SetFileSystemForTesting(FileSystem* files) {
  FileSystem* previous = std::exchange(Current(), files ? files : &Real());
  return previous == &Real() ? nullptr : previous;
}

namespace {

// Writes all `size` bytes with `write`, which reports as write(2) does and
// moves on by what it wrote.
template <typename WriteCall>
bool WriteEverything(const char* bytes, std::size_t size, WriteCall write) {
  while (size > 0) {
    const ssize_t n = write(bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteAllAt(int fd, const void* data, std::size_t size, off_t offset) {
  return WriteEverything(static_cast<const char*>(data), size,
                         [&](const char* bytes, std::size_t count) {
                           const ssize_t n =
                               Files().PWrite(fd, bytes, count, offset);
                           if (n > 0) offset += n;
                           return n;
                         });
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  return WriteEverything(static_cast<const char*>(data), size,
                         [&](const char* bytes, std::size_t count) {
                           return Files().Write(fd, bytes, count);
                         });
}

}  // namespace varnok::platform
