// A private hive whose AppPath names a fresh temporary installation folder,
// and small helpers to make records and read record files byte for byte.
#ifndef VARNOK_TESTS_RECORDS_RECORD_FIXTURE_H_
#define VARNOK_TESTS_RECORDS_RECORD_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "records/calculation_record.h"
#include "records/record_file.h"
#include "tests/support/config_home.h"
#include "tests/support/killing_files.h"

namespace varnok::testing {

class InstalledFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path FilePath(Sex sex) const {
    return folder_ / RecordFileName(sex);
  }

  ScopedConfigHome home_;
  std::filesystem::path folder_;
};

// A record whose key and description name `n`, measurements derived from it.
CalculationRecord NumberedRecord(int n);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// The file image of `records`, as appends would leave it.
std::string FileImage(const std::vector<CalculationRecord>& records);
std::vector<std::string> Keys(const std::vector<CalculationRecord>& records);

// Names of the entries of `folder`, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// AddressSanitizer's allocator reports running out of address space as an
// error of its own, so tests under an address-space limit skip under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Limits this process's address space to what it maps now plus `headroom`
// bytes: for a child process that must fail to allocate beyond that.
bool LimitAddressSpace(std::uint64_t headroom);

// Makes `path` a file of `size` bytes that takes no room on disk: zeros, as a
// record file of that length reads.
void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size);

}  // namespace varnok::testing

#endif  // VARNOK_TESTS_RECORDS_RECORD_FIXTURE_H_
