#include "cli/export_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cli/csv.h"
#include "cli/outcome_columns.h"
#include "cli/toolkit.h"
#include "engine/compute.h"
#include "engine/field_text.h"
#include "records/recompute.h"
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

void WriteRecord(CsvWriter& writer, long long row, Sex sex,
                 const CalculationRecord& record, Standard standard) {
  const OpenedRecord opened = OpenRecord(record, sex);
  writer.Field(std::to_string(row));
  writer.Field(RecordKeyText(record));
  writer.Field(RecordDateText(record.savedAt));
  writer.Field(RecordTimeText(record.savedAt));
  writer.Field(RecordDescriptionText(record));
  writer.Field(HeightUnitText(opened.lengthUnit));
  writer.Field(WeightUnitText(opened.weightUnit));
  for (const std::string& text : opened.texts) writer.Field(text);
  WriteOutcomeColumns(writer,
                      Compute(sex, opened.Texts(), opened.UnitsOf(), standard));
  writer.EndRecord();
}

}  // namespace

int RunExport(int argc, char** argv, int out, int err) {
  const Output errors(err);
  OptionReader options("export", {"--sex", "--standard", "--file"}, argc, argv,
                       2, errors);
  std::optional<Sex> sex;
  std::optional<Standard> standard;
  std::optional<std::string> file;
  std::string_view name, value;
  for (OptionReader::Step step;
       (step = options.Next(&name, &value)) != OptionReader::Step::kEnd;) {
    if (step == OptionReader::Step::kHelp) {
      const Output output(out);
      output(kExportHelp);
      return 0;
    }
    if (step == OptionReader::Step::kError) return kExitUsage;
    if (name == "--sex") {
      if (!(sex = ParseSex(value))) {
        return options.Usage("--sex must be male or female, not " +
                             Quoted(value));
      }
    } else if (name == "--standard") {
      if (!(standard = ParseStandard(value))) {
        return options.Usage("--standard must be 111, 222 or 333, not " +
                             Quoted(value));
      }
    } else {
      if (value.empty()) return options.Usage("--file needs a path");
      file = std::string(value);
    }
  }
  if (!sex) return options.Usage("--sex is required");
  const std::string path = RecordFileToRead("export", *sex, file, errors);
  if (path.empty()) return kExitUsage;

  // Record by record, so that a file of any size takes the same memory; the
  // header goes out once the file is open.
  CsvWriter writer(out);
  const auto writeHeader = [&] {
    for (const char* column :
         {"row", "key", "date", "time", "description", "height_unit",
          "weight_unit", "age", "height", "weight", "abdomen", "neck", "hips",
          "forearm", "wrist", "status", "bfp", "result"}) {
      writer.Field(column);
    }
    writer.EndRecord();
  };
  long long row = 0;
  std::string error;
  const bool read = VisitRecordFile(
      path,
      [&](const CalculationRecord& record) {
        if (row++ == 0) {
          writeHeader();
          if (!standard) standard = ReadStandard();
        }
        WriteRecord(writer, row, *sex, record, *standard);
        return writer.ok();
      },
      &error);
  if (!read) {
    writer.Flush();
    errors("varnok export: " + error + "\n");
    return kExitUsage;
  }
  if (row == 0) writeHeader();
  if (!writer.Flush()) {
    errors("varnok export: cannot write the results: " +
           std::string(std::strerror(errno)) + "\n");
    return kExitUsage;
  }
  return 0;
}

}  // namespace varnok::cli
