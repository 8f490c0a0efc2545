#include "cli/toolkit.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/standards.h"
#include "records/record_file.h"
#include "settings/preferences.h"

namespace varnok::cli {

void Output::operator()(std::string_view text) const {
  while (!text.empty()) {
    const ssize_t n = write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string_view Trimmed(std::string_view text) {
  if (text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                       text.back() != ' ' && text.back() != '\t')) {
    return text;
  }
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

namespace {

// `text` is `word` (lower case) in any ASCII case.
bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWord(std::string_view text, std::string_view word) {
  return SameWord(Trimmed(text), word);
}

// Each of these runs for every row of a batch: the text is trimmed once.
std::optional<Sex> ParseSex(std::string_view text) {
  text = Trimmed(text);
  if (SameWord(text, "male")) return Sex::kMale;
  if (SameWord(text, "female")) return Sex::kFemale;
  return std::nullopt;
}

std::optional<Standard> ParseStandard(std::string_view text) {
  const std::optional<Standard> standard = StandardNamed(text);
  return standard && IsClassic(*standard) ? standard : std::nullopt;
}

std::optional<Standard> ParseAnyStandard(std::string_view text) {
  return StandardNamed(text);
}

std::optional<LengthUnit> ParseLengthUnit(std::string_view text) {
  text = Trimmed(text);
  if (SameWord(text, "inch") || text == "0") return LengthUnit::kInch;
  if (SameWord(text, "cm") || text == "1") return LengthUnit::kCentimetre;
  return std::nullopt;
}

std::optional<WeightUnit> ParseWeightUnit(std::string_view text) {
  text = Trimmed(text);
  if (SameWord(text, "lbs") || text == "0") return WeightUnit::kPound;
  if (SameWord(text, "kg") || text == "1") return WeightUnit::kKilogram;
  return std::nullopt;
}

std::string RecordFileToRead(std::string_view command, Sex sex,
                             const std::optional<std::string>& file,
                             const Output& errors) {
  if (file) return *file;
  const std::string folder = ReadInstallFolder(kProgramKey);
  if (folder.empty()) {
    const std::string problem = InstallFolderProblem();
    errors("varnok " + std::string(command) + ": " +
           (problem.empty() ? "no installation folder is recorded" : problem) +
           ", so there is no " + std::string(RecordFileName(sex)) +
           " to read; give its path with --file.\n");
    return {};
  }
  return folder + "/" + std::string(RecordFileName(sex));
}

OptionReader::OptionReader(std::string_view command,
                           std::vector<std::string_view> names, int argc,
                           char** argv, int first, const Output& err,
                           std::vector<std::string_view> flags)
    : command_(command),
      names_(std::move(names)),
      flags_(std::move(flags)),
      argc_(argc),
      argv_(argv),
      next_(first),
      err_(err) {}

OptionReader::Step OptionReader::Next(std::string_view* name,
                                      std::string_view* value) {
  if (next_ >= argc_) return Step::kEnd;
  std::string_view arg = argv_[next_++];
  if (arg == "--help" || arg == "-h") return Step::kHelp;
  if (!arg.starts_with("--")) {
    Usage("unexpected argument " + Quoted(arg));
    return Step::kError;
  }
  const auto eq = arg.find('=');
  *name = arg.substr(0, eq);
  for (const std::string_view flag : flags_) {
    if (*name != flag) continue;
    if (eq != std::string_view::npos) {
      Usage("option " + Quoted(*name) + " takes no value");
      return Step::kError;
    }
    *value = {};
    return Step::kOption;
  }
  bool known = false;
  for (const std::string_view candidate : names_) {
    known = known || *name == candidate;
  }
  if (!known) {
    Usage("unknown option " + Quoted(*name));
    return Step::kError;
  }
  if (eq != std::string_view::npos) {
    *value = arg.substr(eq + 1);
  } else if (next_ < argc_) {
    *value = argv_[next_++];
  } else {
    Usage("option " + Quoted(*name) + " needs a value");
    return Step::kError;
  }
  return Step::kOption;
}

int OptionReader::Usage(const std::string& message) const {
  const std::string command(command_);
  err_("varnok " + command + ": " + message + "\n");
  err_("Try 'varnok " + command + " --help'.\n");
  return kExitUsage;
}

}  // namespace varnok::cli
