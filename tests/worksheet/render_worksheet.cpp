// Renders worksheets to PNG and PDF for a person to look at: a one-site test
// over the limit in centimetres and kilograms, an exempt Soldier, a classic
// page under each standard, one with the longest identity the forms accept,
// and the waist-to-height ratio worksheet met, confirmed in centimetres and
// awaiting its confirmation. Usage: render_worksheet OUTPUT_FOLDER.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/whtr_worksheet.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheet_page.h"

namespace {

using namespace varnok;

template <typename Outcome>
bool Render(const Outcome& outcome, const QString& folder, const char* name,
            WorksheetIdentity identity = {"Doe, Jordan A.", "SSG",
                                          "B Co, 2-5 IN", "2026-03-14"}) {
  if (!outcome.accepted) {
    std::printf("FAILED %s: %s\n", name, outcome.message.c_str());
    return false;
  }
  auto data = outcome.data;
  data.identity = std::move(identity);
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
  ok &= Render(ClassicWorksheet(Sex::kMale,
                                {.age = "25",
                                 .height = "70.8",
                                 .weight = "180",
                                 .abdomen = "34.2",
                                 .neck = "15.3"},
                                {}, Standard::k2006),
               folder, "classic-long-identity",
               {"Doe-Montgomery-Fitzgerald, Jordan Alexander Christopher "
                "Maximilian, Jr.",
                std::string(kMaxIdentityCharacters, 'W'),
                "HHC, 2nd Battalion, 505th Parachute Infantry Regiment, 3rd "
                "Brigade Combat Team, 82nd Airborne Div",
                "2026-03-14"});
  using Texts = std::vector<std::string_view>;
  const Texts met = {"37.9", "38.2", "38"};
  ok &= Render(FillWhtrWorksheet("70.25", met, {}, LengthUnit::kInch), folder,
               "whtr-met");
  const Texts over = {"97.8", "98.1", "97.79"};
  const Texts again = {"96.6", "96.9", "97"};
  ok &= Render(FillWhtrWorksheet("177.8", over, again, LengthUnit::kCentimetre),
               folder, "whtr-confirmed-metric");
  const Texts high = {"39", "39.4", "39.2"};
  ok &= Render(FillWhtrWorksheet("70", high, {}, LengthUnit::kInch), folder,
               "whtr-awaiting");
  return ok ? 0 : 1;
}
