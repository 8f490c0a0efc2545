// A file system (platform/files.h) that kills its own process just before,
// or just after, its n-th call, ways to run code in a child process and learn
// how it ended, and the loop that kills an operation at each of its file
// calls in turn; what the operation is and how to read its file is the
// test's.
#ifndef VARNOK_TESTS_SUPPORT_KILLING_FILES_H_
#define VARNOK_TESTS_SUPPORT_KILLING_FILES_H_

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/files.h"

namespace varnok::testing {

class KillingFiles : public platform::FileSystem {
 public:
  KillingFiles(int killAt, bool after) : killAt_(killAt), after_(after) {}

  int Open(const char* p, int f, mode_t m) override {
    return Call([&] { return FileSystem::Open(p, f, m); });
  }
  int Close(int fd) override {
    return Call([&] { return FileSystem::Close(fd); });
  }
  ssize_t PRead(int fd, void* b, std::size_t n, off_t o) override {
    return Call([&] { return FileSystem::PRead(fd, b, n, o); });
  }
  ssize_t PWrite(int fd, const void* b, std::size_t n, off_t o) override {
    return Call([&] { return FileSystem::PWrite(fd, b, n, o); });
  }
  ssize_t Write(int fd, const void* b, std::size_t n) override {
    return Call([&] { return FileSystem::Write(fd, b, n); });
  }
  int FStat(int fd, struct stat* s) override {
    return Call([&] { return FileSystem::FStat(fd, s); });
  }
  int Stat(const char* p, struct stat* s) override {
    return Call([&] { return FileSystem::Stat(p, s); });
  }
  int FTruncate(int fd, off_t l) override {
    return Call([&] { return FileSystem::FTruncate(fd, l); });
  }
  int FSync(int fd) override {
    return Call([&] { return FileSystem::FSync(fd); });
  }
  int FChmod(int fd, mode_t m) override {
    return Call([&] { return FileSystem::FChmod(fd, m); });
  }
  int Lock(int fd, int op) override {
    return Call([&] { return FileSystem::Lock(fd, op); });
  }
  int MakeTemp(char* p) override {
    return Call([&] { return FileSystem::MakeTemp(p); });
  }
  int Rename(const char* f, const char* t) override {
    return Call([&] { return FileSystem::Rename(f, t); });
  }
  int Link(const char* f, const char* t) override {
    return Call([&] { return FileSystem::Link(f, t); });
  }
  ssize_t ReadLink(const char* p, char* b, std::size_t n) override {
    return Call([&] { return FileSystem::ReadLink(p, b, n); });
  }
  int Unlink(const char* p) override {
    return Call([&] { return FileSystem::Unlink(p); });
  }
  int MkDir(const char* p, mode_t m) override {
    return Call([&] { return FileSystem::MkDir(p, m); });
  }
  int RmDir(const char* p) override {
    return Call([&] { return FileSystem::RmDir(p); });
  }

 private:
  template <typename F>
  std::invoke_result_t<F> Call(F call) {
    const bool now = calls_++ == killAt_;
    if (now && !after_) raise(SIGKILL);
    auto result = call();
    if (now && after_) raise(SIGKILL);
    return result;
  }

  int calls_ = 0;
  int killAt_;
  bool after_;
};

struct Ending {
  bool killed = false;
  int status = -1;  // the signal when killed, else the exit status
};

// Runs `body` in a child process whose exit status is its result.
inline pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Nothing may leave the child's body: the test runner would go on in
    // the child.
    try {
      _exit(body());
    } catch (...) {
      _exit(125);
    }
  }
  return pid;
}

inline Ending Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
  return {false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Runs `body` in a child process and waits for it.
inline Ending RunInChild(const std::function<int()>& body) {
  return Wait(Spawn(body));
}

// One operation for KillAtEveryFileCall, and how to look at its file.
struct CrashCase {
  std::string name;
  // Puts the file as it is before the operation in place.
  std::function<void()> prepare;
  // The operation, in the child process; true when it succeeded.
  std::function<bool()> run;
  // The file's contents after a run; nullopt when there is none.
  std::function<std::optional<std::string>()> read;
  std::optional<std::string> before, after;
  // Checked after every run, killed or not; may be empty.
  std::function<void()> check;
  // After a kill: whatever was left behind, the next operation works and
  // tidies up.
  std::function<void()> recover;
};

// Runs the operation in a child killed just before, then just after, its
// first file call, its second, and so on until a run reaches the end. Each
// killed run must leave the file before or after the operation, whole; the
// run that finishes must succeed and leave it after; kills must fall on
// both sides of the moment the new file takes over.
void KillAtEveryFileCall(const CrashCase& op);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_KILLING_FILES_H_
