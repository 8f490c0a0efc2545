// The status, bfp and result columns that every command writing computed
// rows ends them with, so batch and export cannot drift apart; computing the
// outcome is the engine's job.
#ifndef VARNOK_CLI_OUTCOME_COLUMNS_H_
#define VARNOK_CLI_OUTCOME_COLUMNS_H_

#include "cli/csv.h"
#include "engine/compute.h"

namespace varnok::cli {

// "%.17g" of `value` into [first, last): the end of what it wrote.
char* FormatBfp(char* first, char* last, double value);

// "ok" or "error", the estimate as "%.17g", and the result line or message.
void WriteOutcomeColumns(CsvWriter& writer, const ComputeOutcome& outcome);

}  // namespace varnok::cli

#endif  // VARNOK_CLI_OUTCOME_COLUMNS_H_
