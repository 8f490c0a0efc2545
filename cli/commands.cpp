#include "cli/commands.h"

#include <limits.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"
#include "cli/export_command.h"
#include "cli/graph_command.h"
#include "cli/outcome_columns.h"
#include "engine/compute.h"
#include "engine/field_text.h"
#include "settings/preferences.h"

namespace varnok::cli {
namespace {

constexpr char kMainHelp[] =
    "Usage: varnok COMMAND [OPTIONS]\n"
    "Body-fat percentage by the Army tape test, as the calculator computes "
    "it.\n"
    "\n"
    "Commands:\n"
    "  compute   one person's body-fat percentage and verdict\n"
    "  batch     a whole roster, CSV from standard input to standard output\n"
    "  export    the saved calculations of one sex, CSV to standard output\n"
    "  graph     the chart of the Graph window, as a PNG picture\n"
    "\n"
    "Run 'varnok COMMAND --help' for a command's options.\n";

constexpr char kComputeHelp[] =
    "Usage: varnok compute --sex male|female [OPTIONS]\n"
    "Prints the result line the calculator shows after Compute and exits 0;\n"
    "when the inputs are rejected, prints the message to standard error and\n"
    "exits 1. Bad usage exits 2.\n"
    "\n"
    "  --sex male|female          the page to compute on (required)\n"
    "  --standard 111|222|333     111 AR 600-9 (10 June 1987), 222 AR 600-9\n"
    "                             (1 Sep 2006), 333 AR 40-501; default: the\n"
    "                             stored preference\n"
    "  --height-unit inch|cm      unit of height and circumferences (inch)\n"
    "  --weight-unit lbs|kg       unit of weight (lbs)\n"
    "  --age T --height T --weight T --abdomen T --neck T\n"
    "  --hips T --forearm T --wrist T\n"
    "                             field texts, read as the calculator reads\n"
    "                             them: the leading number, 0 when empty\n"
    "                             (hips, forearm and wrist count for women "
    "only)\n";

constexpr char kBatchHelp[] =
    "Usage: varnok batch [--standard 111|222|333] < roster.csv > results.csv\n"
    "Computes every row of a CSV roster (header row, columns by name, in any\n"
    "order). Columns: sex (male/female), standard (111/222/333), height_unit\n"
    "(inch/cm or 0/1), weight_unit (lbs/kg or 0/1), age, height, weight,\n"
    "abdomen, neck, hips, forearm, wrist; a missing column is empty text.\n"
    "An empty standard is --standard's, else the stored preference; empty\n"
    "units are inch and lbs. Writes every input column, then status (ok or\n"
    "error), bfp (the estimate, %.17g) and result (the result line, or the\n"
    "message). Malformed CSV or a missing sex column exits 2.\n";

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  int fd() const { return fd_; }
  void operator()(std::string_view text) const {
    while (!text.empty()) {
      const ssize_t n = write(fd_, text.data(), text.size());
      if (n <= 0) return;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
};

// True when `text`, blanks around it ignored, is `word` in any ASCII case.
bool Is(std::string_view text, std::string_view word) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

enum class Sex { kMale, kFemale };

std::optional<Sex> ParseSex(std::string_view text) {
  if (Is(text, "male")) return Sex::kMale;
  if (Is(text, "female")) return Sex::kFemale;
  return std::nullopt;
}

std::optional<int> ParseStandard(std::string_view text) {
  if (Is(text, "111")) return 111;
  if (Is(text, "222")) return 222;
  if (Is(text, "333")) return 333;
  return std::nullopt;
}

// A unit box index from its text ("inch"/"cm", "lbs"/"kg") or the index.
std::optional<std::int16_t> ParseUnit(std::string_view text,
                                      std::string_view first,
                                      std::string_view second) {
  if (Is(text, first) || Is(text, "0")) return 0;
  if (Is(text, second) || Is(text, "1")) return 1;
  return std::nullopt;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

struct Fields {
  std::string age, height, weight, abdomen, neck, hips, forearm, wrist;
};

ComputeOutcome Compute(Sex sex, const Fields& f, std::int16_t heightUnit,
                       std::int16_t weightUnit, std::optional<int> standard) {
  if (sex == Sex::kMale) {
    return ComputeMale({f.age, f.abdomen, f.neck, f.weight, f.height},
                       heightUnit, weightUnit, standard);
  }
  return ComputeFemale({f.age, f.forearm, f.height, f.hips, f.neck, f.weight,
                        f.wrist, f.abdomen},
                       heightUnit, weightUnit, standard);
}

// Splits "--name=value" or "--name value" (the next argument is the value
// whatever it looks like, so "--neck -5" works).
void TakeOption(int argc, char** argv, int& i, std::string_view& name,
                std::string_view& value, bool& hasValue) {
  std::string_view arg = argv[i];
  if (const auto eq = arg.find('='); eq != std::string_view::npos) {
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
    hasValue = true;
    return;
  }
  name = arg;
  hasValue = i + 1 < argc;
  if (hasValue) value = argv[++i];
}

int UsageError(const Output& err, const std::string& message,
               const char* command) {
  err("varnok " + std::string(command) + ": " + message + "\n");
  err("Try 'varnok " + std::string(command) + " --help'.\n");
  return kExitUsage;
}

int RunCompute(int argc, char** argv, const Output& out, const Output& err) {
  std::optional<Sex> sex;
  std::optional<int> standard;
  std::int16_t heightUnit = 0, weightUnit = 0;
  Fields fields;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out(kComputeHelp);
      return 0;
    }
    std::string_view name, value;
    bool hasValue = false;
    if (!arg.starts_with("--")) {
      return UsageError(err, "unexpected argument " + Quoted(arg), "compute");
    }
    TakeOption(argc, argv, i, name, value, hasValue);
    std::string* field = nullptr;
    if (name == "--age")
      field = &fields.age;
    else if (name == "--height")
      field = &fields.height;
    else if (name == "--weight")
      field = &fields.weight;
    else if (name == "--abdomen")
      field = &fields.abdomen;
    else if (name == "--neck")
      field = &fields.neck;
    else if (name == "--hips")
      field = &fields.hips;
    else if (name == "--forearm")
      field = &fields.forearm;
    else if (name == "--wrist")
      field = &fields.wrist;
    else if (name != "--sex" && name != "--standard" &&
             name != "--height-unit" && name != "--weight-unit") {
      return UsageError(err, "unknown option " + Quoted(name), "compute");
    }
    if (!hasValue) {
      return UsageError(err, "option " + Quoted(name) + " needs a value",
                        "compute");
    }
    if (field != nullptr) {
      field->assign(value);
    } else if (name == "--sex") {
      sex = ParseSex(value);
      if (!sex) {
        return UsageError(err,
                          "--sex must be male or female, not " + Quoted(value),
                          "compute");
      }
    } else if (name == "--standard") {
      standard = ParseStandard(value);
      if (!standard) {
        return UsageError(
            err, "--standard must be 111, 222 or 333, not " + Quoted(value),
            "compute");
      }
    } else if (name == "--height-unit") {
      const auto unit = ParseUnit(value, "inch", "cm");
      if (!unit) {
        return UsageError(
            err, "--height-unit must be inch or cm, not " + Quoted(value),
            "compute");
      }
      heightUnit = *unit;
    } else {
      const auto unit = ParseUnit(value, "lbs", "kg");
      if (!unit) {
        return UsageError(
            err, "--weight-unit must be lbs or kg, not " + Quoted(value),
            "compute");
      }
      weightUnit = *unit;
    }
  }
  if (!sex) return UsageError(err, "--sex is required", "compute");
  const ComputeOutcome outcome =
      Compute(*sex, fields, heightUnit, weightUnit, standard);
  if (!outcome.accepted) {
    err(std::string(outcome.text) + "\n");
    return kExitRejected;
  }
  out(std::string(outcome.text) + "\n");
  return 0;
}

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
  kColumnCount
};

constexpr const char* kColumnNames[kColumnCount] = {
    "sex",    "standard", "height_unit", "weight_unit", "age",     "height",
    "weight", "abdomen",  "neck",        "hips",        "forearm", "wrist"};

int RunBatch(int argc, char** argv, int in, const Output& out,
             const Output& err) {
  std::optional<int> optionStandard;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out(kBatchHelp);
      return 0;
    }
    std::string_view name, value;
    bool hasValue = false;
    if (!arg.starts_with("--")) {
      return UsageError(err, "unexpected argument " + Quoted(arg), "batch");
    }
    TakeOption(argc, argv, i, name, value, hasValue);
    if (name != "--standard") {
      return UsageError(err, "unknown option " + Quoted(name), "batch");
    }
    if (!hasValue) {
      return UsageError(err, "option \"--standard\" needs a value", "batch");
    }
    optionStandard = ParseStandard(value);
    if (!optionStandard) {
      return UsageError(
          err, "--standard must be 111, 222 or 333, not " + Quoted(value),
          "batch");
    }
  }

  CsvReader reader(in);
  std::vector<std::string_view> fields;
  std::string error;
  if (!reader.Next(fields, error)) {
    return UsageError(err, error.empty() ? "no header row" : error, "batch");
  }
  // The header's fields die with the next read.
  const std::vector<std::string> header(fields.begin(), fields.end());
  const std::size_t headerCount = header.size();
  int index[kColumnCount];
  for (int c = 0; c < kColumnCount; ++c) {
    index[c] = -1;
    for (std::size_t h = 0; h < headerCount; ++h) {
      std::string_view name = header[h];
      if (h == 0 && name.starts_with("\xEF\xBB\xBF")) name.remove_prefix(3);
      if (Is(name, kColumnNames[c])) {
        index[c] = static_cast<int>(h);
        break;
      }
    }
  }
  if (index[kSex] < 0) {
    return UsageError(err, "line 1: the header has no \"sex\" column", "batch");
  }

  CsvWriter writer(out.fd());
  for (std::size_t h = 0; h < headerCount; ++h) writer.Field(header[h]);
  writer.Field("status");
  writer.Field("bfp");
  writer.Field("result");
  writer.EndRecord();

  // The stored standard is read once, and only if a row needs it.
  std::optional<int> storedStandard;
  const std::string_view empty;
  while (reader.Next(fields, error)) {
    const std::vector<std::string_view>& row = fields;
    const std::size_t rowCount = row.size();
    if (rowCount != headerCount) {
      writer.Flush();
      return UsageError(err,
                        "line " + std::to_string(reader.line()) + ": " +
                            std::to_string(rowCount) +
                            " fields where the "
                            "header has " +
                            std::to_string(headerCount),
                        "batch");
    }
    const auto cell = [&](Column c) -> std::string_view {
      return index[c] < 0 ? empty : row[index[c]];
    };
    if (!reader.verbatim().empty()) {
      writer.Fields(reader.verbatim());
    } else {
      for (std::size_t h = 0; h < rowCount; ++h) writer.Field(row[h]);
    }

    std::string problem;
    const auto sex = ParseSex(cell(kSex));
    std::optional<int> standard = optionStandard;
    std::optional<std::int16_t> heightUnit = 0, weightUnit = 0;
    if (!sex) {
      problem = "Unknown sex " + Quoted(cell(kSex)) + ": use male or female";
    } else if (!cell(kStandard).empty() &&
               !(standard = ParseStandard(cell(kStandard)))) {
      problem = "Unknown standard " + Quoted(cell(kStandard)) +
                ": use 111, 222 or 333";
    } else if (!cell(kHeightUnit).empty() &&
               !(heightUnit = ParseUnit(cell(kHeightUnit), "inch", "cm"))) {
      problem = "Unknown height unit " + Quoted(cell(kHeightUnit)) +
                ": use inch or cm";
    } else if (!cell(kWeightUnit).empty() &&
               !(weightUnit = ParseUnit(cell(kWeightUnit), "lbs", "kg"))) {
      problem = "Unknown weight unit " + Quoted(cell(kWeightUnit)) +
                ": use lbs or kg";
    }
    if (!problem.empty()) {
      writer.Field("error");
      writer.Field("");
      writer.Field(problem);
      writer.EndRecord();
      continue;
    }
    if (!standard) {
      if (!storedStandard) storedStandard = ReadStandardPreference();
      standard = storedStandard;
    }
    ComputeOutcome outcome;
    if (*sex == Sex::kMale) {
      outcome = ComputeMale({cell(kAge), cell(kAbdomen), cell(kNeck),
                             cell(kWeight), cell(kHeight)},
                            *heightUnit, *weightUnit, standard);
    } else {
      outcome = ComputeFemale(
          {cell(kAge), cell(kForearm), cell(kHeight), cell(kHips), cell(kNeck),
           cell(kWeight), cell(kWrist), cell(kAbdomen)},
          *heightUnit, *weightUnit, standard);
    }
    WriteOutcomeColumns(writer, outcome);
    writer.EndRecord();
    if (!writer.ok()) break;
  }
  if (!error.empty()) {
    writer.Flush();
    return UsageError(err, error, "batch");
  }
  if (!writer.Flush()) {
    err("varnok batch: cannot write the results: " +
        std::string(std::strerror(errno)) + "\n");
    return kExitUsage;
  }
  return 0;
}

// The graph command needs the window system's libraries, which the other
// commands must not pay for at every start: it is a program of its own,
// beside this one, that takes over this process.
int RunGraphProgram(char** argv, int in, int out, int err) {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string program = kGraphProgram;
  if (length > 0) {
    const std::string_view path(self, static_cast<std::size_t>(length));
    program = std::string(path.substr(0, path.rfind('/') + 1)) + kGraphProgram;
  }
  if ((in != 0 && dup2(in, 0) < 0) || (out != 1 && dup2(out, 1) < 0) ||
      (err != 2 && dup2(err, 2) < 0)) {
    const Output errors(err);
    errors("varnok graph: cannot hand over the standard streams: " +
           std::string(std::strerror(errno)) + "\n");
    return kExitUsage;
  }
  argv[0] = program.data();
  execv(program.c_str(), argv);
  const Output errors(2);
  errors("varnok graph: cannot run " + program + ": " +
         std::string(std::strerror(errno)) + "\n");
  return kExitUsage;
}

}  // namespace

int Main(int argc, char** argv, int in, int out, int err) {
  const Output stdOut(out), stdErr(err);
  if (argc < 2) {
    stdErr(kMainHelp);
    return kExitUsage;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    stdOut(kMainHelp);
    return 0;
  }
  if (command == "compute") return RunCompute(argc, argv, stdOut, stdErr);
  if (command == "batch") return RunBatch(argc, argv, in, stdOut, stdErr);
  if (command == "export") return RunExport(argc, argv, out, err);
  if (command == "graph") return RunGraphProgram(argv, in, out, err);
  stdErr("varnok: unknown command " + Quoted(command) + "\n");
  stdErr("Try 'varnok --help'.\n");
  return kExitUsage;
}

}  // namespace varnok::cli
