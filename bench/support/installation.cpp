#include "bench/support/installation.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "settings/preferences.h"

namespace varnok::bench {

namespace fs = std::filesystem;

Installation::Installation() {
  std::string pattern =
      (fs::temp_directory_path() / "varnok-bench.XXXXXX").string();
  root_ = mkdtemp(pattern.data());
  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  fs::create_directories(root_ / "install");
  if (platform::RegCreateKey(kProgramKey) != platform::RegStatus::kOk ||
      platform::RegSetString(kProgramKey, "AppPath",
                             (root_ / "install").string()) !=
          platform::RegStatus::kOk) {
    std::fprintf(stderr, "cannot set up the hive\n");
    std::exit(1);
  }
}

Installation::~Installation() { fs::remove_all(root_); }

void Installation::Fill(Sex sex, long long count) {
  std::ofstream out(RecordFilePath(sex), std::ios::binary | std::ios::trunc);
  std::vector<char> chunk;
  chunk.reserve(1 << 20);
  for (long long n = 0; n < count; ++n) {
    CalculationRecord record;
    record.savedAt = {2024,
                      1,
                      1,
                      static_cast<std::uint16_t>(1 + n / 86400 % 28),
                      static_cast<std::uint16_t>(n / 3600 % 24),
                      static_cast<std::uint16_t>(n / 60 % 60),
                      static_cast<std::uint16_t>(n % 60),
                      0};
    SetRecordKey(record, "r" + std::to_string(n));
    // Counted from the end, so that files of any length end alike.
    record.abdomen = 35 + static_cast<double>((count - 1 - n) % 5);
    record.neck = 15;
    record.height = 70;
    record.age = 30;
    record.weight = 180;
    record.hips = 40;
    record.wrist = 6;
    record.forearm = 10;
    SetRecordDescription(record, "calculation number " + std::to_string(n));
    const RecordBytes bytes = SerializeRecord(record);
    chunk.insert(chunk.end(), bytes.begin(), bytes.end());
    if (chunk.size() >= (1 << 20) - kRecordSize) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", RecordFilePath(sex).c_str());
    std::exit(1);
  }
}

}  // namespace varnok::bench
