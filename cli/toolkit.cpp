#include "cli/toolkit.h"

#include <unistd.h>

#include <cerrno>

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

bool IsWord(std::string_view text, std::string_view word) {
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

std::optional<Sex> ParseSex(std::string_view text) {
  if (IsWord(text, "male")) return Sex::kMale;
  if (IsWord(text, "female")) return Sex::kFemale;
  return std::nullopt;
}

std::optional<Standard> ParseStandard(std::string_view text) {
  for (const Standard standard :
       {Standard::k1987, Standard::k2006, Standard::kAr40501}) {
    if (IsWord(text, std::to_string(CodeOf(standard)))) return standard;
  }
  return std::nullopt;
}

std::optional<LengthUnit> ParseLengthUnit(std::string_view text) {
  if (IsWord(text, "inch") || IsWord(text, "0")) return LengthUnit::kInch;
  if (IsWord(text, "cm") || IsWord(text, "1")) return LengthUnit::kCentimetre;
  return std::nullopt;
}

std::optional<WeightUnit> ParseWeightUnit(std::string_view text) {
  if (IsWord(text, "lbs") || IsWord(text, "0")) return WeightUnit::kPound;
  if (IsWord(text, "kg") || IsWord(text, "1")) return WeightUnit::kKilogram;
  return std::nullopt;
}

OptionReader::OptionReader(std::string_view command,
                           std::initializer_list<const char*> names, int argc,
                           char** argv, int first, const Output& err)
    : command_(command),
      names_(names.begin(), names.end()),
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
