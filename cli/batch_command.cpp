#include "cli/batch_command.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"
#include "cli/outcome_columns.h"
#include "cli/toolkit.h"
#include "engine/compute.h"
#include "engine/whtr.h"
#include "settings/preferences.h"

namespace varnok::cli {
namespace {

constexpr char kBatchHelp[] =
    "Usage: varnok batch [--standard whtr|one-site|111|222|333] < roster.csv\n"
    "                    > results.csv\n"
    "Computes every row of a CSV roster (header row, columns by name, in any\n"
    "order). Columns: sex (male/female), standard (111/222/333/one-site),\n"
    "height_unit (inch/cm or 0/1), weight_unit (lbs/kg or 0/1), age, height,\n"
    "weight, abdomen, neck, hips, forearm, wrist, and abdomen2 and abdomen3\n"
    "for the second and third readings of the one-site test, which reads\n"
    "age, weight and the abdomen readings only (the other standards read no\n"
    "abdomen2 or abdomen3); a missing column is empty text. The measurement\n"
    "columns take digits and \".\" only, as typed into the calculator; a row\n"
    "with other text there is an error row.\n"
    "An empty standard is --standard's, else the stored preference; empty\n"
    "units are inch and lbs. Writes every input column, then status (ok or\n"
    "error), bfp (the estimate, %.17g) and result (the result line, or the\n"
    "message). Malformed CSV or a missing sex column exits 2.\n"
    "Rows of the waist-to-height ratio (standard whtr) read height and the\n"
    "readings waist, waist2 and waist3 (or, where those are empty, abdomen,\n"
    "abdomen2 and abdomen3), whatever the sex, which they do not need; bfp\n"
    "stays empty and result holds the ratio and the verdict. With\n"
    "--standard whtr, or a waist column, the output adds a whtr column: the\n"
    "recorded ratio with three decimals, empty for other rows; the sex\n"
    "column may then be missing.\n";

enum Column {
  kSex,
  kStandard,
  kHeightUnit,
  kWeightUnit,
  kAge,
  kHeight,
  kWeight,
  kAbdomen,
  kNeck,
  kHips,
  kForearm,
  kWrist,
  kAbdomen2,
  kAbdomen3,
  kWaist,
  kWaist2,
  kWaist3,
  kColumnCount
};

constexpr const char* kColumnNames[kColumnCount] = {
    "sex",      "standard", "height_unit", "weight_unit", "age",     "height",
    "weight",   "abdomen",  "neck",        "hips",        "forearm", "wrist",
    "abdomen2", "abdomen3", "waist",       "waist2",      "waist3"};

// The last few words of a column and what each reads as. A roster repeats a
// handful of words (sexes, standards, units) row after row, and comparing a
// word's bytes costs less than reading it again.
template <typename T>
class WordMemo {
 public:
  template <typename Parse>
  std::optional<T> Read(std::string_view text, Parse parse) {
    if (text.size() > sizeof(std::uint64_t)) return parse(text);
    const std::uint64_t key = Key(text);
    for (const Entry& entry : entries_) {
      if (entry.key == key && entry.size == text.size()) return entry.value;
    }
    const std::optional<T> value = parse(text);
    entries_[next_++ % kEntries] = {key, text.size(), value};
    return value;
  }

 private:
  // With the size, the bytes of a text of at most eight: its first four and
  // its last four, which overlap when it is shorter.
  static std::uint64_t Key(std::string_view text) {
    if (text.size() >= 4) {
      std::uint32_t first = 0, last = 0;
      std::memcpy(&first, text.data(), 4);
      std::memcpy(&last, text.data() + text.size() - 4, 4);
      return first | std::uint64_t{last} << 32;
    }
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      key |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return key;
  }

  static constexpr std::size_t kEntries = 4;
  struct Entry {
    std::uint64_t key = 0;
    // Never a size a word of eight bytes or fewer has: no entry yet.
    std::size_t size = sizeof(std::uint64_t) + 1;
    std::optional<T> value;
  };
  Entry entries_[kEntries];
  std::size_t next_ = 0;
};

}  // namespace

int RunBatch(int argc, char** argv, int in, int outFd, int errFd) {
  const Output out(outFd), err(errFd);
  OptionReader options("batch", {"--standard"}, argc, argv, 2, err);
  std::optional<Standard> optionStandard;
  std::string_view name, value;
  for (OptionReader::Step step;
       (step = options.Next(&name, &value)) != OptionReader::Step::kEnd;) {
    if (step == OptionReader::Step::kHelp) {
      return PrintResult("batch", kBatchHelp, out, err);
    }
    if (step == OptionReader::Step::kError) return kExitUsage;
    if (!(optionStandard = ParseAnyStandard(value))) {
      return options.Usage(
          "--standard must be whtr, one-site, 111, 222 or 333, not " +
          Quoted(value));
    }
  }

  CsvReader reader(in);
  std::vector<std::string_view> fields;
  std::string error;
  // Malformed input is a usage error; input that cannot be read is not.
  const auto inputError = [&] {
    if (!reader.readFailed()) return options.Usage(error);
    err("varnok batch: " + error + "\n");
    return kExitUsage;
  };
  if (!reader.Next(fields, error)) {
    if (error.empty()) return options.Usage("no header row");
    return inputError();
  }
  // The header's fields die with the next read.
  const std::vector<std::string> header(fields.begin(), fields.end());
  const std::size_t headerCount = header.size();
  int index[kColumnCount];
  for (int c = 0; c < kColumnCount; ++c) {
    index[c] = -1;
    for (std::size_t h = 0; h < headerCount; ++h) {
      if (IsWord(header[h], kColumnNames[c])) {
        index[c] = static_cast<int>(h);
        break;
      }
    }
  }
  const bool whtrColumn =
      index[kWaist] >= 0 || optionStandard == Standard::kWaistToHeight;
  if (index[kSex] < 0 && !whtrColumn) {
    return options.Usage("line 1: the header has no \"sex\" column");
  }
  std::size_t column[kColumnCount];
  for (int c = 0; c < kColumnCount; ++c) {
    column[c] = index[c] < 0 ? headerCount : static_cast<std::size_t>(index[c]);
  }

  CsvWriter writer(out.fd());
  // The results keep the byte order mark that told a spreadsheet the input
  // was UTF-8.
  if (reader.bom()) writer.Raw("\xEF\xBB\xBF");
  for (std::size_t h = 0; h < headerCount; ++h) writer.Field(header[h]);
  writer.Field("status");
  writer.Field("bfp");
  writer.Field("result");
  if (whtrColumn) writer.Field("whtr");
  writer.EndRecord();

  // The stored standard is read once, and only if a row needs it.
  std::optional<Standard> storedStandard;
  WordMemo<Sex> sexes;
  WordMemo<Standard> standards;
  WordMemo<LengthUnit> lengthUnits;
  WordMemo<WeightUnit> weightUnits;
  std::string_view cells[kColumnCount];
  while (reader.Next(fields, error)) {
    const std::vector<std::string_view>& row = fields;
    const std::size_t rowCount = row.size();
    if (rowCount != headerCount) {
      writer.Flush();
      return options.Usage("line " + std::to_string(reader.line()) + ": " +
                           std::to_string(rowCount) +
                           " fields where the header has " +
                           std::to_string(headerCount));
    }
    // A missing column reads the empty field past the row's last.
    fields.emplace_back();
    for (int c = 0; c < kColumnCount; ++c) cells[c] = fields[column[c]];
    const auto cell = [&](Column c) { return cells[c]; };
    if (!reader.verbatim().empty()) {
      writer.Fields(reader.verbatim());
    } else {
      for (std::size_t h = 0; h < rowCount; ++h) writer.Field(row[h]);
    }

    std::string problem;
    std::optional<Standard> standard = optionStandard;
    const bool standardKnown =
        cell(kStandard).empty() ||
        (standard = standards.Read(cell(kStandard), ParseAnyStandard));
    // The ratio has no sex adjustment: its rows need no sex.
    const bool whtr = standard == Standard::kWaistToHeight;
    const auto sex = whtr ? std::optional<Sex>(Sex::kMale)
                          : sexes.Read(cell(kSex), ParseSex);
    std::optional<LengthUnit> heightUnit = LengthUnit::kInch;
    std::optional<WeightUnit> weightUnit = WeightUnit::kPound;
    if (!sex) {
      problem = "Unknown sex " + Quoted(cell(kSex)) + ": use male or female";
    } else if (!standardKnown) {
      problem = "Unknown standard " + Quoted(cell(kStandard)) +
                ": use whtr, one-site, 111, 222 or 333";
    } else if (!cell(kHeightUnit).empty() &&
               !(heightUnit =
                     lengthUnits.Read(cell(kHeightUnit), ParseLengthUnit))) {
      problem = "Unknown height unit " + Quoted(cell(kHeightUnit)) +
                ": use inch or cm";
    } else if (!cell(kWeightUnit).empty() &&
               !(weightUnit =
                     weightUnits.Read(cell(kWeightUnit), ParseWeightUnit))) {
      problem = "Unknown weight unit " + Quoted(cell(kWeightUnit)) +
                ": use lbs or kg";
    }
    bool typed = true;
    for (int c = kAge; c < kColumnCount; ++c) typed &= IsFieldText(cells[c]);
    for (int c = kAge; !typed && problem.empty() && c < kColumnCount; ++c) {
      if (!IsFieldText(cells[c])) {
        problem = std::string(kColumnNames[c]) +
                  " must be digits and \".\" only, as the calculator's field "
                  "takes them, not " +
                  Quoted(cells[c]);
      }
    }
    if (!problem.empty()) {
      writer.Field("error");
      writer.Field("");
      writer.Field(problem);
      if (whtrColumn) writer.Field("");
      writer.EndRecord();
      continue;
    }
    if (whtr) {
      const bool waistGiven = !cell(kWaist).empty() || !cell(kWaist2).empty() ||
                              !cell(kWaist3).empty();
      const ComputeOutcome outcome =
          Compute(*sex,
                  {.height = cell(kHeight),
                   .abdomen = cell(waistGiven ? kWaist : kAbdomen),
                   .abdomen2 = cell(waistGiven ? kWaist2 : kAbdomen2),
                   .abdomen3 = cell(waistGiven ? kWaist3 : kAbdomen3)},
                  {.length = *heightUnit}, Standard::kWaistToHeight);
      writer.Fields(outcome.accepted ? "ok" : "error");
      writer.Fields("");
      writer.Field(outcome.text);
      if (whtrColumn) {
        writer.Fields(outcome.accepted
                          ? ThousandthsText(outcome.whtr.ratioThousandths)
                          : std::string());
      }
      writer.EndRecord();
      if (!writer.ok()) break;
      continue;
    }
    if (!standard) {
      if (!storedStandard) storedStandard = ReadStandard();
      standard = storedStandard;
    }
    const ComputeOutcome outcome =
        Compute(*sex,
                {.age = cell(kAge),
                 .height = cell(kHeight),
                 .weight = cell(kWeight),
                 .abdomen = cell(kAbdomen),
                 .neck = cell(kNeck),
                 .hips = cell(kHips),
                 .forearm = cell(kForearm),
                 .wrist = cell(kWrist),
                 .abdomen2 = cell(kAbdomen2),
                 .abdomen3 = cell(kAbdomen3)},
                {.length = *heightUnit, .weight = *weightUnit}, *standard);
    WriteOutcomeColumns(writer, outcome);
    if (whtrColumn) writer.Fields("");
    writer.EndRecord();
    if (!writer.ok()) break;
  }
  if (!error.empty()) {
    writer.Flush();
    return inputError();
  }
  if (!writer.Flush()) {
    err("varnok batch: cannot write the results: " +
        std::string(std::strerror(errno)) + "\n");
    return kExitUsage;
  }
  return 0;
}

}  // namespace varnok::cli
