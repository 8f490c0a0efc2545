// Puts a test's file system (platform/files.h) in place for the lifetime of
// the object, so its faults reach the code under test and end with the test.
#ifndef VARNOK_TESTS_SUPPORT_SCOPED_FILES_H_
#define VARNOK_TESTS_SUPPORT_SCOPED_FILES_H_

#include "platform/files.h"

namespace varnok::testing {

class ScopedFiles {
 public:
  explicit ScopedFiles(platform::FileSystem* files)
      : previous_(platform::SetFileSystemForTesting(files)) {}
  ~ScopedFiles() { platform::SetFileSystemForTesting(previous_); }
  ScopedFiles(const ScopedFiles&) = delete;
  ScopedFiles& operator=(const ScopedFiles&) = delete;

 private:
  platform::FileSystem* previous_;
};

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_SUPPORT_SCOPED_FILES_H_
