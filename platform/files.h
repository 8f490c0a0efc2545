// The POSIX file calls that code writing user files goes through, behind one
// replaceable object so tests can make any of them fail; what to do about a
// failure is left to the caller.
#ifndef VARNOK_PLATFORM_FILES_H_
#define VARNOK_PLATFORM_FILES_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <utility>

namespace varnok::platform {

// Each call behaves as the POSIX function of the same name: -1 (or a short
// count) with errno set on failure. The base class makes the real calls; a
// test derives from it and overrides the calls it wants to fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens with O_CLOEXEC added.
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual int Close(int fd);
  virtual ssize_t PRead(int fd, void* buffer, std::size_t count, off_t offset);
  virtual ssize_t PWrite(int fd, const void* buffer, std::size_t count,
                         off_t offset);
  // write(2): for pipes and devices, which have no offsets.
  virtual ssize_t Write(int fd, const void* buffer, std::size_t count);
  virtual int FStat(int fd, struct stat* info);
  virtual int Stat(const char* path, struct stat* info);
  virtual int FTruncate(int fd, off_t length);
  virtual int FSync(int fd);
  virtual int FChmod(int fd, mode_t mode);
  // flock(2): LOCK_SH or LOCK_EX, blocking.
  virtual int Lock(int fd, int operation);
  // mkostemp(3) with O_CLOEXEC; `pattern` ends in XXXXXX and is filled in.
  virtual int MakeTemp(char* pattern);
  virtual int Rename(const char* from, const char* to);
  // link(2): a second name for `from`; refuses to replace `to`.
  virtual int Link(const char* from, const char* to);
  // readlink(2): the link's text, not terminated; EINVAL when `path` is not
  // a link.
  virtual ssize_t ReadLink(const char* path, char* buffer, std::size_t size);
  virtual int Unlink(const char* path);
  virtual int MkDir(const char* path, mode_t mode);
  virtual int RmDir(const char* path);
};

// The file system in use: the real one unless a test has set another.
FileSystem& Files();

// Makes Files() answer `files` (nullptr restores the real one) and returns
// the one it replaces. The caller keeps ownership.
FileSystem* SetFileSystemForTesting(FileSystem* files);

// A descriptor from Files(), closed through it when the handle goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Reset(); }
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) Files().Close(fd_);
    fd_ = fd;
  }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now and reports what close said.
  int Close() {
    const int result = fd_ >= 0 ? Files().Close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_ = -1;
};

// Writes all `size` bytes at `offset`, past interruptions and short writes;
// false with errno set (ENOSPC when nothing more could be written).
bool WriteAllAt(int fd, const void* data, std::size_t size, off_t offset);

// The same at the descriptor's position, for pipes and devices.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_FILES_H_
