#include "cli/graph_command.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_ctrl.h"
#include "chart/graph_dialog.h"
#include "cli/toolkit.h"
#include "platform/atomic_file.h"
#include "platform/ui/template_dialog.h"
#include "records/record_file.h"
#include "resources/graph_window.h"
#include "settings/preferences.h"

namespace varnok::cli {
namespace {

// Larger pictures would take hundreds of megabytes to draw.
constexpr int kMaxSide = 4096;

constexpr char kGraphHelp[] =
    "Usage: varnok graph --sex male|female --out FILE.png [OPTIONS]\n"
    "Draws the chart of the Graph window for the most recent 7 saved\n"
    "calculations of one sex, recomputed under the standard, and writes it\n"
    "as a PNG picture of the chart alone, pixel for pixel. Never creates a\n"
    "record file.\n"
    "\n"
    "  --sex male|female            whose calculations (required)\n"
    "  --out FILE.png               the picture to write (required)\n"
    "  --standard 111|222|333       111 AR 600-9 (10 June 1987), 222 AR 600-9\n"
    "                               (1 Sep 2006), 333 AR 40-501; default: the\n"
    "                               stored preference\n"
    "  --style bar|pie              bar chart (default) or pie chart\n"
    "  --palette gray|simple|custom gray, blue (default) or black hatching\n"
    "  --size WIDTHxHEIGHT          picture size in pixels, each 1 to 4096;\n"
    "                               default: the Graph window's chart\n"
    "  --file PATH                  the record file; default: the one in the\n"
    "                               installation folder\n"
    "A missing or unreadable record file, an unwritable picture or bad usage\n"
    "exits 2. A file without calculations gives the picture that says so.\n";

enum class Palette { kGray, kSimple, kCustom };

struct Options {
  std::optional<Sex> sex;
  std::optional<Standard> standard;
  int style = kChartStyleBar;
  Palette palette = Palette::kSimple;
  std::optional<QSize> size;
  std::optional<std::string> file;
  std::optional<std::string> out;
};

const Output kErrors(2);

// One side of --size: 1 to kMaxSide, digits only.
std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() ||
      end != text.data() + text.size() || text.front() == '+' || value < 1 ||
      value > kMaxSide) {
    return std::nullopt;
  }
  return value;
}

// Applies one option; an error message, or empty text.
std::string Apply(std::string_view name, std::string_view value,
                  Options& options) {
  if (name == "--sex") {
    if (!(options.sex = ParseSex(value))) {
      return "--sex must be male or female, not " + Quoted(value);
    }
  } else if (name == "--standard") {
    if (!(options.standard = ParseStandard(value))) {
      return "--standard must be 111, 222 or 333, not " + Quoted(value);
    }
  } else if (name == "--style") {
    if (IsWord(value, "bar")) {
      options.style = kChartStyleBar;
    } else if (IsWord(value, "pie")) {
      options.style = kChartStylePie;
    } else {
      return "--style must be bar or pie, not " + Quoted(value);
    }
  } else if (name == "--palette") {
    if (IsWord(value, "gray")) {
      options.palette = Palette::kGray;
    } else if (IsWord(value, "simple")) {
      options.palette = Palette::kSimple;
    } else if (IsWord(value, "custom")) {
      options.palette = Palette::kCustom;
    } else {
      return "--palette must be gray, simple or custom, not " + Quoted(value);
    }
  } else if (name == "--size") {
    const std::size_t x = value.find('x');
    const auto width = Side(value.substr(0, x));
    const auto height =
        x == std::string_view::npos ? std::nullopt : Side(value.substr(x + 1));
    if (!width || !height) {
      return "--size must be WIDTHxHEIGHT, each 1 to " +
             std::to_string(kMaxSide) + ", not " + Quoted(value);
    }
    options.size = QSize(*width, *height);
  } else {
    // --file and --out: paths as they are.
    if (value.empty()) return std::string(name) + " needs a path";
    (name == "--file" ? options.file : options.out) = std::string(value);
  }
  return {};
}

// Qt's own chatter (missing runtime folders and the like) is no business of
// a command's user; real failures are reported by the command itself.
void QuietMessages(QtMsgType type, const QMessageLogContext&,
                   const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    kErrors("varnok graph: " + message.toStdString() + "\n");
  }
}

// The picture is made whole in memory first, so that nothing is written
// unless all of it can be. Why it failed, or empty.
std::string WritePng(const QImage& image, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return writer.errorString().toStdString();
  const int failure = platform::WriteOutputFile(
      path, {png.constData(), static_cast<std::size_t>(png.size())});
  return failure == 0 ? std::string() : std::strerror(failure);
}

}  // namespace

int RunGraph(int argc, char** argv, int first) {
  OptionReader reader("graph",
                      {"--sex", "--standard", "--style", "--palette", "--size",
                       "--file", "--out"},
                      argc, argv, first, kErrors);
  Options options;
  std::string_view name, value;
  for (OptionReader::Step step;
       (step = reader.Next(&name, &value)) != OptionReader::Step::kEnd;) {
    if (step == OptionReader::Step::kHelp) {
      return PrintResult("graph", kGraphHelp, Output(1), kErrors);
    }
    if (step == OptionReader::Step::kError) return kExitUsage;
    if (const std::string error = Apply(name, value, options); !error.empty()) {
      return reader.Usage(error);
    }
  }
  if (!options.sex) return reader.Usage("--sex is required");
  if (!options.out) return reader.Usage("--out is required");

  const std::string path =
      RecordFileToRead("graph", *options.sex, options.file, kErrors);
  if (path.empty()) return kExitUsage;
  RecentRecords recent;
  std::string error;
  if (!ReadRecentRecordFile(path, kRecentCalculations, &recent, &error)) {
    kErrors("varnok graph: " + error + "\n");
    return kExitUsage;
  }
  if (!options.standard && !recent.records.empty()) {
    options.standard = ReadStandard();
  }

  // The same control, built from the same template, as the Graph window's.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ChartCtrl::RegisterChartClass();
  platform::TemplateDialog window(resources::kGraphWindow);
  auto* chart = window.ControlAs<ChartCtrl>(resources::kIdcGraphChart);
  if (options.size) chart->resize(*options.size);
  switch (options.palette) {
    case Palette::kGray:
      chart->SetPalette(kPaletteGrayScale);
      break;
    case Palette::kSimple:
      chart->SetPalette(kPaletteSimple);
      break;
    case Palette::kCustom:
      SetCustomPalette(*chart);
      break;
  }
  ChartRecords(*chart, recent.records, *options.sex,
               options.standard.value_or(Standard::k2006));
  chart->SetChartStyle(options.style);

  if (const std::string failure = WritePng(chart->Snapshot(), *options.out);
      !failure.empty()) {
    kErrors("varnok graph: cannot write " + *options.out + ": " + failure +
            "\n");
    return kExitUsage;
  }
  return 0;
}

}  // namespace varnok::cli
