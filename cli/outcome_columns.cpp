#include "cli/outcome_columns.h"

#include "engine/field_text.h"

namespace varnok::cli {

void WriteOutcomeColumns(CsvWriter& writer, const ComputeOutcome& outcome) {
  char bfpText[32];
  writer.Field(outcome.accepted ? "ok" : "error");
  // A number needs no quotes.
  writer.Fields(std::string_view(
      bfpText, FormatG17(bfpText, bfpText + sizeof bfpText, outcome.bfp)));
  writer.Field(outcome.text);
}

}  // namespace varnok::cli
