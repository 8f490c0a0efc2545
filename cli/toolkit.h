// What every varnok command shares: writing to its streams, reading its
// options, reading sexes, standards and units from words, and saying what
// went wrong in one form. What each command does is its own file's.
#ifndef VARNOK_CLI_TOOLKIT_H_
#define VARNOK_CLI_TOOLKIT_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace varnok::cli {

// Exit status: 0 done, 1 the inputs were rejected (compute), 2 bad usage or
// unreadable input.
inline constexpr int kExitRejected = 1;
inline constexpr int kExitUsage = 2;

// Writes whole texts to a file descriptor. The call operator is for errors
// and drops a failed write, as nothing could be told anyway; a command's
// result goes through Write, whose failure must be reported.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  int fd() const { return fd_; }
  void operator()(std::string_view text) const { (void)Write(text); }
  // False with errno set when not every byte could be written.
  [[nodiscard]] bool Write(std::string_view text) const;

 private:
  int fd_;
};

// Writes `text`, a command's whole result, to `out`: 0, or kExitUsage once
// `err` has been told "varnok COMMAND: cannot write the results: reason"
// (no COMMAND when it is empty).
int PrintResult(std::string_view command, std::string_view text,
                const Output& out, const Output& err);

// "\"text\"".
std::string Quoted(std::string_view text);

// `text` without the blanks and tabs around it.
std::string_view Trimmed(std::string_view text);

// True when `text`, blanks around it ignored, is `word` in any ASCII case.
bool IsWord(std::string_view text, std::string_view word);

// The bytes the calculator's number fields can be typed with: "." and the
// digits.
inline constexpr std::array<bool, 256> kFieldTextBytes = [] {
  std::array<bool, 256> typed{};
  for (const char c : std::string_view(".0123456789")) {
    typed[static_cast<unsigned char>(c)] = true;
  }
  return typed;
}();

// Whether `text` is one the calculator's number fields can hold from the
// keyboard: digits and "." only, or nothing. Inline and without a branch a
// byte: a batch asks it of every measurement of every row.
inline bool IsFieldText(std::string_view text) {
  bool all = true;
  for (const char c : text)
    all &= kFieldTextBytes[static_cast<unsigned char>(c)];
  return all;
}

// Words as every command reads them, in any case and with blanks around.
std::optional<Sex> ParseSex(std::string_view text);            // male, female
std::optional<Standard> ParseStandard(std::string_view text);  // 111, 222, 333
// Also the one-site test, as "one-site" or its code 2023.
std::optional<Standard> ParseAnyStandard(std::string_view text);
std::optional<LengthUnit> ParseLengthUnit(
    std::string_view text);  // inch/0, cm/1
std::optional<WeightUnit> ParseWeightUnit(
    std::string_view text);  // lbs/0, kg/1

// The record file of `sex` that a command reads: `file` when given, else the
// one LocateRecordFile finds; empty once `errors` has been told why there is
// none.
std::string RecordFileToRead(std::string_view command, Sex sex,
                             const std::optional<std::string>& file,
                             const Output& errors);

// Reads one command's options, "--name value" or "--name=value", from
// argv[first] on. The value of "--name value" is the next argument whatever
// it looks like, so "--neck -5" works. A flag (one of `flags`) takes no
// value and comes with an empty one.
class OptionReader {
 public:
  OptionReader(std::string_view command, std::vector<std::string_view> names,
               int argc, char** argv, int first, const Output& err,
               std::vector<std::string_view> flags = {});

  enum class Step { kOption, kHelp, kEnd, kError };
  // kOption with `name` and `value` set; kHelp for --help or -h; kEnd after
  // the last argument; kError once a usage error has been reported.
  Step Next(std::string_view* name, std::string_view* value);

  // Reports a usage error ("varnok COMMAND: message" and where to find
  // help) and returns kExitUsage.
  int Usage(const std::string& message) const;

 private:
  std::string_view command_;
  std::vector<std::string_view> names_;
  std::vector<std::string_view> flags_;
  int argc_;
  char** argv_;
  int next_;
  const Output& err_;
};

}  // namespace varnok::cli

#endif  // VARNOK_CLI_TOOLKIT_H_
