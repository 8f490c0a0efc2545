// One record or preference operation as a program of its own, so that a test
// can copy it into an installed tree and see what it finds from there:
//   record_location_probe where    prints the men's record file
//   record_location_probe save     saves a calculation for men
//   record_location_probe list     prints how many the men's file holds
//   record_location_probe prefer   stores the 1987 standard, prints it back
// Exits 1, with the message on standard output, when the operation fails.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_file.h"
#include "settings/preferences.h"

namespace {

using namespace varnok;

int Run(std::string_view operation) {
  std::string error;
  if (operation == "where") {
    std::printf("%s\n", RecordFilePath(Sex::kMale).c_str());
    return 0;
  }
  if (operation == "save") {
    CalculationRecord record;
    SetRecordKey(record, "12/13/2026_06:00:00");
    record.age = 30;
    record.height = 70;
    record.weight = 180;
    record.abdomen = 34;
    record.neck = 15;
    SetRecordDescription(record, "probe");
    if (AppendRecord(Sex::kMale, record, &error) != AppendResult::kAppended) {
      std::printf("%s\n", error.c_str());
      return 1;
    }
    std::printf("saved\n");
    return 0;
  }
  if (operation == "list") {
    std::vector<CalculationRecord> records;
    if (!ListRecords(Sex::kMale, &records, &error)) {
      std::printf("%s\n", error.c_str());
      return 1;
    }
    std::printf("%zu\n", records.size());
    return 0;
  }
  if (operation == "prefer") {
    if (WriteStandardPreference(111) != 1) {
      std::printf("not stored\n");
      return 1;
    }
    std::printf("%d\n", ReadStandardPreference());
    return 0;
  }
  std::printf("unknown operation\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return argc == 2 ? Run(argv[1]) : 2; }
