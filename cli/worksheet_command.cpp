#include "cli/worksheet_command.h"

#include <QGuiApplication>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/compute_options.h"
#include "cli/toolkit.h"
#include "platform/clock.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheet_page.h"

namespace varnok::cli {
namespace {

constexpr char kWorksheetHelp[] =
    "Usage: varnok worksheet --sex male|female --out FILE.pdf [OPTIONS]\n"
    "Computes as 'varnok compute' does and writes the filled body fat\n"
    "content worksheet, one US Letter page, as PDF. When the inputs are\n"
    "rejected, prints the message to standard error, writes nothing and\n"
    "exits 1; an unwritable file or bad usage exits 2.\n"
    "\n"
    "  --out FILE.pdf             the worksheet to write (required); an\n"
    "                             existing file is replaced whole\n"
    "  --name T --rank T --unit T who was assessed; left out, a line to\n"
    "                             write on\n"
    "  --date T                   the date on the worksheet; default: today,\n"
    "                             as YYYY-MM-DD\n";

const Output kErrors(2);

void QuietMessages(QtMsgType type, const QMessageLogContext&,
                   const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    kErrors("varnok worksheet: " + message.toStdString() + "\n");
  }
}

}  // namespace

int RunWorksheet(int argc, char** argv, int first) {
  std::vector<std::string_view> names = ComputeOptionNames();
  names.insert(names.end(), {"--out", "--name", "--rank", "--unit", "--date"});
  OptionReader reader("worksheet", std::move(names), argc, argv, first, kErrors,
                      {kAcftExemptFlag});
  ComputeRequest request;
  WorksheetIdentity identity;
  bool dated = false;
  std::string out;
  std::string_view name, value;
  for (OptionReader::Step step;
       (step = reader.Next(&name, &value)) != OptionReader::Step::kEnd;) {
    if (step == OptionReader::Step::kHelp) {
      Output(1)(std::string(kWorksheetHelp) + kComputeOptionsHelp);
      return 0;
    }
    if (step == OptionReader::Step::kError) return kExitUsage;
    if (name == "--out") {
      if (value.empty()) return reader.Usage("--out needs a path");
      out = value;
    } else if (name == "--name" || name == "--rank" || name == "--unit" ||
               name == "--date") {
      // Characters, not bytes: 34 of three bytes each are 34.
      if (CharacterCount(value) > kMaxIdentityCharacters) {
        return reader.Usage(std::string(name) + " is longer than " +
                            std::to_string(kMaxIdentityCharacters) +
                            " characters");
      }
      // Each is one line of the page.
      for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          return reader.Usage(std::string(name) +
                              " must be one line without control characters");
        }
      }
      std::string& field = name == "--name"   ? identity.name
                           : name == "--rank" ? identity.rank
                           : name == "--unit" ? identity.unit
                                              : identity.date;
      field = Trimmed(value);
      dated = dated || name == "--date";
    } else if (const std::string error =
                   ApplyComputeOption(name, value, request);
               !error.empty()) {
      return reader.Usage(error);
    }
  }
  if (const std::string error = FinishComputeRequest(request); !error.empty()) {
    return reader.Usage(error);
  }
  if (out.empty()) return reader.Usage("--out is required");

  WorksheetOutcome outcome =
      FillWorksheet(*request.sex, request.Texts(), request.units,
                    *request.standard, request.acftExempt);
  if (!outcome.accepted) {
    kErrors(outcome.message + "\n");
    return kExitRejected;
  }
  if (!dated) {
    const platform::LocalTime now = platform::ReadLocalClock();
    identity.date = WorksheetDate(now.year, now.month, now.day);
  }
  outcome.data.identity = std::move(identity);

  // Fonts need a GUI application; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  std::string error;
  if (!WriteWorksheetPdf(outcome.data, out, &error)) {
    kErrors("varnok worksheet: " + error + "\n");
    return kExitUsage;
  }
  return 0;
}

}  // namespace varnok::cli
