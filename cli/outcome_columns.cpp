#include "cli/outcome_columns.h"

#include <charconv>
#include <cmath>

#include "engine/field_text.h"

namespace varnok::cli {

// Whole numbers, which half of a roster's estimates and every rejection (-1)
// are, print as the integer they are, and integer formatting is several
// times cheaper; 0 keeps its sign through the general path.
char* FormatBfp(char* first, char* last, double value) {
  if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) {
    return std::to_chars(first, last, static_cast<long long>(value)).ptr;
  }
  return FormatG17(first, last, value);
}

void WriteOutcomeColumns(CsvWriter& writer, const ComputeOutcome& outcome) {
  char bfpText[32];
  // Words and a number: none needs quotes.
  writer.Fields(outcome.accepted ? "ok" : "error");
  writer.Fields(std::string_view(
      bfpText, FormatBfp(bfpText, bfpText + sizeof bfpText, outcome.bfp)));
  writer.Field(outcome.text);
}

}  // namespace varnok::cli
