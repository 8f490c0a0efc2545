// Renders worksheets to PNG and PDF for a person to look at: a one-site test
// over the limit in centimetres and kilograms, an exempt Soldier, and a
// classic page under each standard. Usage: render_worksheet OUTPUT_FOLDER.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "worksheet/worksheet.h"
#include "worksheet/worksheet_page.h"

namespace {

using namespace varnok;

bool Render(const WorksheetOutcome& outcome, const QString& folder,
            const char* name) {
  if (!outcome.accepted) {
    std::printf("FAILED %s: %s\n", name, outcome.message.c_str());
    return false;
  }
  WorksheetData data = outcome.data;
  data.identity = {"Doe, Jordan A.", "SSG", "B Co, 2-5 IN", "2026-03-14"};
  const QString base = folder + QLatin1Char('/') + QLatin1String(name);
  const bool png = RenderWorksheet(data, 100).save(base + ".png");
  std::string error;
  const bool pdf =
      WriteWorksheetPdf(data, (base + ".pdf").toStdString(), &error);
  std::printf("%s %s.png and .pdf %s\n", png && pdf ? "wrote" : "FAILED",
              qPrintable(base), error.c_str());
  return png && pdf;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  const Units metric{LengthUnit::kCentimetre, WeightUnit::kKilogram};
  bool ok = true;
  ok &= Render(OneSiteWorksheet(Sex::kMale,
                                {.age = "45",
                                 .weight = "90.7",
                                 .abdomen = "101.6",
                                 .abdomen2 = "102.2",
                                 .abdomen3 = "101.9"},
                                metric, false),
               folder, "one-site-over");
  ok &= Render(OneSiteWorksheet(Sex::kFemale,
                                {.age = "25",
                                 .weight = "150",
                                 .abdomen = "32",
                                 .abdomen2 = "32.4",
                                 .abdomen3 = "31.8"},
                                {}, true),
               folder, "one-site-exempt");
  ok &= Render(ClassicWorksheet(Sex::kMale,
                                {.age = "25",
                                 .height = "70.8",
                                 .weight = "180",
                                 .abdomen = "34.2",
                                 .neck = "15.3"},
                                {}, Standard::k2006),
               folder, "classic-2006-male");
  ok &= Render(ClassicWorksheet(Sex::kFemale,
                                {.age = "19",
                                 .height = "165",
                                 .weight = "68.3",
                                 .neck = "33",
                                 .hips = "102",
                                 .forearm = "25.5",
                                 .wrist = "15.5"},
                                metric, Standard::k1987),
               folder, "classic-1987-female-metric");
  return ok ? 0 : 1;
}
