#include "tests/records/record_fixture.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/registry.h"
#include "settings/preferences.h"

namespace varnok::testing {

void InstalledFolderTest::SetUp() {
  folder_ = MakeTempDir("varnok-install");
  ASSERT_EQ(platform::RegCreateKey(kProgramKey), platform::RegStatus::kOk);
  ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder_.string()),
            platform::RegStatus::kOk);
}

void InstalledFolderTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

CalculationRecord NumberedRecord(int n) {
  CalculationRecord record;
  char key[32];
  std::snprintf(key, sizeof key, "1/%d/2024_%02d:%02d:%02d", 1 + n / 86400,
                n / 3600 % 24, n / 60 % 60, n % 60);
  SetRecordKey(record, key);
  record.abdomen = 30 + n % 10;
  record.age = 20 + n % 50;
  record.height = 60 + n % 20;
  record.neck = 14.5;
  record.weight = 150 + n % 60;
  record.savedAt = {2024,
                    1,
                    1,
                    static_cast<std::uint16_t>(1 + n / 86400),
                    static_cast<std::uint16_t>(n / 3600 % 24),
                    static_cast<std::uint16_t>(n / 60 % 60),
                    static_cast<std::uint16_t>(n % 60),
                    0};
  SetRecordDescription(record, "record " + std::to_string(n));
  return record;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FileImage(const std::vector<CalculationRecord>& records) {
  std::string image;
  for (const CalculationRecord& record : records) {
    const RecordBytes bytes = SerializeRecord(record);
    image.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return image;
}

std::vector<std::string> Keys(const std::vector<CalculationRecord>& records) {
  std::vector<std::string> keys;
  for (const CalculationRecord& record : records) {
    keys.push_back(RecordKeyText(record));
  }
  return keys;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool LimitAddressSpace(std::uint64_t headroom) {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return false;
  const std::uint64_t size =
      pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + headroom;
  const rlimit limit{size, size};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size) {
  WriteBytes(path, "");
  std::filesystem::resize_file(path, size);
}

}  // namespace varnok::testing
