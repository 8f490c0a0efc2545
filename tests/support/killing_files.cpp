#include "tests/support/killing_files.h"

#include <gtest/gtest.h>

namespace varnok::testing {
namespace {

// Far more file calls than any operation makes: a loop that never finishes
// fails instead of running on.
constexpr int kMostFileCalls = 200;

}  // namespace

void KillAtEveryFileCall(const CrashCase& op) {
  using ::testing::Test;
  int killedOld = 0, killedNew = 0;
  bool finished = false;
  for (int point = 0; !finished && point < kMostFileCalls; ++point) {
    for (const bool afterCall : {false, true}) {
      SCOPED_TRACE(op.name + ", killed " + (afterCall ? "after" : "before") +
                   " file call " + std::to_string(point));
      op.prepare();
      if (Test::HasFatalFailure()) return;
      const Ending ending = RunInChild([&] {
        KillingFiles killing(point, afterCall);
        platform::SetFileSystemForTesting(&killing);
        return op.run() ? 0 : 1;
      });
      const std::optional<std::string> image = op.read();
      if (op.check) {
        op.check();
        if (Test::HasFatalFailure()) return;
      }
      if (!ending.killed) {
        ASSERT_EQ(ending.status, 0);
        EXPECT_EQ(image, op.after);
        finished = true;
        break;
      }
      ASSERT_EQ(ending.status, SIGKILL);
      if (image == op.before) {
        ++killedOld;
      } else {
        ASSERT_EQ(image, op.after);
        ++killedNew;
      }
      op.recover();
      if (Test::HasFatalFailure()) return;
    }
  }
  SCOPED_TRACE(op.name);
  EXPECT_TRUE(finished);
  EXPECT_GT(killedOld, 0);
  EXPECT_GT(killedNew, 0);
}

}  // namespace varnok::testing
