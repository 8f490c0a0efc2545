// A private hive and installation folder for a whole benchmark run, and
// record files of any length in it; removed when the run ends.
#ifndef VARNOK_BENCH_SUPPORT_INSTALLATION_H_
#define VARNOK_BENCH_SUPPORT_INSTALLATION_H_

#include <filesystem>

#include "records/record_file.h"

namespace varnok::bench {

class Installation {
 public:
  // Points XDG_CONFIG_HOME at a temporary folder and records an installation
  // folder beside it; exits the program when that cannot be done.
  Installation();
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  // Writes the sex's record file anew with `count` valid records, each with
  // its own key and description; the last records are the same whatever
  // the count.
  void Fill(Sex sex, long long count);

 private:
  std::filesystem::path root_;
};

// The run's installation, in a program linked with the widget benchmark main.
extern Installation* installation;

}  // namespace varnok::bench

#endif  // VARNOK_BENCH_SUPPORT_INSTALLATION_H_
