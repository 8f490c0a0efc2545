#include "cli/worksheet_command.h"

#include <QGuiApplication>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/compute_options.h"
#include "cli/toolkit.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "worksheet/whtr_worksheet.h"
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
    "  --date YYYY-MM-DD          the date on the worksheet, a day of the\n"
    "                             calendar; default: today\n"
    "  --team T --confirm-team T  under whtr: the names of the team that\n"
    "                             measured, and of the second team that\n"
    "                             confirmed\n"
    "Under --standard whtr the page is the waist-to-height ratio worksheet,\n"
    "with the second team's readings when --confirm-waist gives them.\n";

const Output kErrors(2);

// "YYYY-MM-DD" naming a day of the (proleptic Gregorian) calendar, year 1
// on.
bool IsCalendarDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // The digits of text[begin, end) as a number; -1 for anything else.
  const auto number = [&](std::size_t begin, std::size_t end) {
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4), month = number(5, 7), day = number(8, 10);
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void QuietMessages(QtMsgType type, const QMessageLogContext&,
                   const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    kErrors("varnok worksheet: " + message.toStdString() + "\n");
  }
}

}  // namespace

int RunWorksheet(int argc, char** argv, int first) {
  std::vector<std::string_view> names = ComputeOptionNames();
  names.insert(names.end(), {"--out", "--name", "--rank", "--unit", "--date",
                             "--team", "--confirm-team"});
  OptionReader reader("worksheet", std::move(names), argc, argv, first, kErrors,
                      {kAcftExemptFlag});
  ComputeRequest request;
  WorksheetIdentity identity;
  std::string firstTeam, secondTeam;
  bool dated = false;
  std::string out;
  std::string_view name, value;
  for (OptionReader::Step step;
       (step = reader.Next(&name, &value)) != OptionReader::Step::kEnd;) {
    if (step == OptionReader::Step::kHelp) {
      return PrintResult("worksheet",
                         std::string(kWorksheetHelp) + kComputeOptionsHelp,
                         Output(1), kErrors);
    }
    if (step == OptionReader::Step::kError) return kExitUsage;
    if (name == "--out") {
      if (value.empty()) return reader.Usage("--out needs a path");
      out = value;
    } else if (name == "--team" || name == "--confirm-team") {
      if (CharacterCount(value) > kMaxIdentityCharacters) {
        return reader.Usage(std::string(name) + " is longer than " +
                            std::to_string(kMaxIdentityCharacters) +
                            " characters");
      }
      (name == "--team" ? firstTeam : secondTeam) = Trimmed(value);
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
      if (name == "--date" && !Trimmed(value).empty() &&
          !IsCalendarDate(Trimmed(value))) {
        return reader.Usage(
            "--date must be a day of the calendar as "
            "YYYY-MM-DD, not " +
            Quoted(value));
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

  if (!dated) {
    const platform::LocalTime now = platform::ReadLocalClock();
    identity.date = WorksheetDate(now.year, now.month, now.day);
  }
  // Either worksheet, filled before Qt starts: a refusal needs no display.
  std::variant<WorksheetData, WhtrWorksheetData> sheet;
  if (request.standard == Standard::kWaistToHeight) {
    const MeasurementTexts texts = request.Texts();
    const std::string_view waist[] = {texts.abdomen, texts.abdomen2,
                                      texts.abdomen3};
    const auto confirmation = request.ConfirmationTexts();
    WhtrWorksheetOutcome outcome =
        FillWhtrWorksheet(texts.height, waist,
                          request.confirmCount > 0
                              ? std::span<const std::string_view>(confirmation)
                              : std::span<const std::string_view>(),
                          request.units.length);
    if (!outcome.accepted) {
      kErrors(outcome.message + "\n");
      return kExitRejected;
    }
    outcome.data.identity = std::move(identity);
    outcome.data.firstTeam = std::move(firstTeam);
    outcome.data.secondTeam = std::move(secondTeam);
    sheet = std::move(outcome.data);
  } else {
    if (!firstTeam.empty() || !secondTeam.empty()) {
      return reader.Usage(
          "--team and --confirm-team count only under "
          "--standard whtr");
    }
    WorksheetOutcome outcome =
        FillWorksheet(*request.sex, request.Texts(), request.units,
                      *request.standard, request.acftExempt);
    if (!outcome.accepted) {
      kErrors(outcome.message + "\n");
      return kExitRejected;
    }
    outcome.data.identity = std::move(identity);
    sheet = std::move(outcome.data);
  }

  // Fonts need a GUI application; the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  // Made whole in memory first, so that nothing is written unless all of it
  // can be.
  const QByteArray pdf =
      std::visit([](const auto& data) { return WorksheetPdf(data); }, sheet);
  if (pdf.isEmpty()) {
    kErrors("varnok worksheet: Cannot write " + out +
            ": the PDF could not be made\n");
    return kExitUsage;
  }
  if (const int failure = platform::WriteOutputFile(
          out, {pdf.constData(), static_cast<std::size_t>(pdf.size())})) {
    kErrors("varnok worksheet: " +
            platform::FileErrorText("write", out, failure) + "\n");
    return kExitUsage;
  }
  return 0;
}

}  // namespace varnok::cli
