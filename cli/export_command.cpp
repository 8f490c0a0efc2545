#include "cli/export_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/outcome_columns.h"
#include "engine/compute.h"
#include "engine/field_text.h"
#include "records/record_file.h"
#include "settings/preferences.h"

namespace varnok::cli {

const char kExportHelp[] =
    "Usage: varnok export --sex male|female [--standard 111|222|333]\n"
    "                     [--file PATH] > calculations.csv\n"
    "Writes every saved calculation of one sex as CSV, oldest first, from the\n"
    "installation folder's record file or from PATH. Never creates a file.\n"
    "Columns: row (1 for the oldest), key, date and time (as the Open list\n"
    "shows them), description, height_unit, weight_unit, age, height,\n"
    "weight, abdomen, neck, hips, forearm, wrist (as Open puts them into the\n"
    "fields; hips, forearm and wrist are empty for men), then status, bfp and\n"
    "result exactly as 'varnok batch' gives them for those fields.\n"
    "The standard is --standard's, else the stored preference. A missing or\n"
    "unreadable file, or bad usage, exits 2.\n";

namespace {

void Write(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

int Usage(int err, const std::string& message) {
  Write(err, "varnok export: " + message + "\n");
  Write(err, "Try 'varnok export --help'.\n");
  return kExitUsage;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

void WriteRecord(CsvWriter& writer, int row, Sex sex,
                 const CalculationRecord& record, int standard) {
  const std::int16_t heightUnit = UnitIndexAfterOpen(record.heightUnit);
  const std::int16_t weightUnit = UnitIndexAfterOpen(record.weightUnit);
  const std::string age = FieldTextOf(record.age);
  const std::string height = FieldTextOf(record.height);
  const std::string weight = FieldTextOf(record.weight);
  const std::string abdomen = FieldTextOf(record.abdomen);
  const std::string neck = FieldTextOf(record.neck);
  const bool male = sex == Sex::kMale;
  const std::string hips = male ? "" : FieldTextOf(record.hips);
  const std::string forearm = male ? "" : FieldTextOf(record.forearm);
  const std::string wrist = male ? "" : FieldTextOf(record.wrist);

  writer.Field(std::to_string(row));
  writer.Field(RecordKeyText(record));
  writer.Field(RecordDateText(record.savedAt));
  writer.Field(RecordTimeText(record.savedAt));
  writer.Field(RecordDescriptionText(record));
  writer.Field(HeightUnitText(heightUnit));
  writer.Field(WeightUnitText(weightUnit));
  for (const std::string* field :
       {&age, &height, &weight, &abdomen, &neck, &hips, &forearm, &wrist}) {
    writer.Field(*field);
  }
  const ComputeOutcome outcome =
      male ? ComputeMale({age, abdomen, neck, weight, height}, heightUnit,
                         weightUnit, standard)
           : ComputeFemale(
                 {age, forearm, height, hips, neck, weight, wrist, abdomen},
                 heightUnit, weightUnit, standard);
  WriteOutcomeColumns(writer, outcome);
  writer.EndRecord();
}

}  // namespace

int RunExport(int argc, char** argv, int out, int err) {
  std::optional<Sex> sex;
  std::optional<int> standard;
  std::optional<std::string> file;
  for (int i = 2; i < argc; ++i) {
    std::string_view name = argv[i], value;
    if (name == "--help" || name == "-h") {
      Write(out, kExportHelp);
      return 0;
    }
    if (!name.starts_with("--")) {
      return Usage(err, "unexpected argument " + Quoted(name));
    }
    if (const auto eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else if (name != "--sex" && name != "--standard" && name != "--file") {
      return Usage(err, "unknown option " + Quoted(name));
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return Usage(err, "option " + Quoted(name) + " needs a value");
    }
    if (name == "--sex") {
      if (Lower(value) == "male") {
        sex = Sex::kMale;
      } else if (Lower(value) == "female") {
        sex = Sex::kFemale;
      } else {
        return Usage(err, "--sex must be male or female, not " + Quoted(value));
      }
    } else if (name == "--standard") {
      if (value != "111" && value != "222" && value != "333") {
        return Usage(
            err, "--standard must be 111, 222 or 333, not " + Quoted(value));
      }
      standard = std::stoi(std::string(value));
    } else if (name == "--file") {
      if (value.empty()) return Usage(err, "--file needs a path");
      file = std::string(value);
    } else {
      return Usage(err, "unknown option " + Quoted(name));
    }
  }
  if (!sex) return Usage(err, "--sex is required");
  if (!file) {
    if (ReadInstallFolder(kProgramKey).empty()) {
      Write(err,
            "varnok export: no installation folder is recorded, so there is "
            "no " +
                std::string(RecordFileName(*sex)) +
                " to read; give its path with --file.\n");
      return kExitUsage;
    }
    file = RecordFilePath(*sex).string();
  }

  std::vector<CalculationRecord> records;
  std::string error;
  if (!ReadRecordFile(*file, &records, &error)) {
    Write(err, "varnok export: " + error + "\n");
    return kExitUsage;
  }
  if (!standard && !records.empty()) standard = ReadStandardPreference();

  CsvWriter writer(out);
  for (const char* column :
       {"row", "key", "date", "time", "description", "height_unit",
        "weight_unit", "age", "height", "weight", "abdomen", "neck", "hips",
        "forearm", "wrist", "status", "bfp", "result"}) {
    writer.Field(column);
  }
  writer.EndRecord();
  for (std::size_t i = 0; i < records.size() && writer.ok(); ++i) {
    WriteRecord(writer, static_cast<int>(i + 1), *sex, records[i], *standard);
  }
  if (!writer.Flush()) {
    Write(err, "varnok export: cannot write the results: " +
                   std::string(std::strerror(errno)) + "\n");
    return kExitUsage;
  }
  return 0;
}

}  // namespace varnok::cli
