// The Graph window over real record files: which calculations it charts,
// in which order, under which labels and standard, its caption, its radio
// groups, the files it reads or creates and the faults it reports, and the
// pages' Graph buttons opening it.
#include "chart/graph_dialog.h"

#include <sys/stat.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart_ctrl.h"
#include "engine/compute.h"
#include "engine/estimate.h"
#include "engine/field_text.h"
#include "engine/standards.h"
#include "platform/registry.h"
#include "platform/ui/template_dialog.h"
#include "records/recompute.h"
#include "resources/resource_ids.h"
#include "settings/preferences.h"
#include "tests/records/record_fixture.h"
#include "tests/support/ui_test_support.h"
#include "ui/female_page.h"
#include "ui/main_dialog.h"
#include "ui/male_page.h"
#include "ui/page_tab_ctrl.h"

namespace varnok {
namespace {

namespace fs = std::filesystem;
using namespace resources;

// A man of 25, 180 lb, 70 in: 19 % under 222, 19.65 % under 111.
CalculationRecord Man(const std::string& key, double abdomen = 36) {
  CalculationRecord record;
  SetRecordKey(record, key);
  record.age = 25;
  record.abdomen = abdomen;
  record.neck = 16;
  record.weight = 180;
  record.height = 70;
  return record;
}

// A woman's record saved under the factor method: abdomen 0.
CalculationRecord Woman(const std::string& key) {
  CalculationRecord record;
  SetRecordKey(record, key);
  record.age = 30;
  record.forearm = 10;
  record.height = 64;
  record.hips = 38;
  record.neck = 13;
  record.weight = 150;
  record.wrist = 6;
  return record;
}

// The body-fat percentage Open would show for the record under `standard`.
double AsOpened(const CalculationRecord& r, Sex sex, int standard) {
  const std::string age = FieldTextOf(r.age), abdomen = FieldTextOf(r.abdomen),
                    neck = FieldTextOf(r.neck), weight = FieldTextOf(r.weight),
                    height = FieldTextOf(r.height), hips = FieldTextOf(r.hips),
                    forearm = FieldTextOf(r.forearm),
                    wrist = FieldTextOf(r.wrist);
  const ComputeOutcome outcome = Compute(
      sex,
      {.age = age,
       .height = height,
       .weight = weight,
       .abdomen = abdomen,
       .neck = neck,
       .hips = sex == Sex::kMale ? "" : hips,
       .forearm = sex == Sex::kMale ? "" : forearm,
       .wrist = sex == Sex::kMale ? "" : wrist},
      {LengthUnitOfIndex(r.heightUnit), WeightUnitOfIndex(r.weightUnit)},
      StandardOrDefault(standard));
  return outcome.accepted ? outcome.bfp : -1;
}

// The key of the n-th calculation of a month: "1/<n>/2025_08:30:00".
std::string Key(int n) { return "1/" + std::to_string(n) + "/2025_08:30:00"; }

class GraphTest : public testing::UiTest {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempDir("varnok-graph");
    InstallProgramKey();
    ASSERT_EQ(platform::RegSetString(kProgramKey, "AppPath", folder_.string()),
              platform::RegStatus::kOk);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path File(Sex sex) const { return folder_ / RecordFileName(sex); }

  void Save(Sex sex, const std::vector<CalculationRecord>& records) {
    testing::WriteBytes(File(sex), testing::FileImage(records));
  }

  static std::vector<CalculationRecord> Men(int from, int to) {
    std::vector<CalculationRecord> records;
    for (int n = from; n <= to; ++n) {
      records.push_back(Man(Key(n), 33 + n % 6));
    }
    return records;
  }

  static std::vector<std::string> Labels(const ChartCtrl& chart) {
    std::vector<std::string> labels;
    for (int i = 0; i < chart.ValueCount(); ++i) {
      labels.push_back(chart.Item(i).label);
    }
    return labels;
  }

  static std::vector<std::string> Dates(int from, int to) {
    std::vector<std::string> dates;
    for (int n = from; n <= to; ++n)
      dates.push_back("1/" + std::to_string(n) + "/2025");
    return dates;
  }

  fs::path folder_;
};

TEST_F(GraphTest, OpensAsABarChartOfBlueBarsWithItsTemplate) {
  Save(Sex::kMale, Men(1, 3));
  GraphDialog dialog(Sex::kMale);
  ChartCtrl* chart = dialog.Chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart, dialog.Control(kIdcGraphChart));
  EXPECT_EQ(platform::DialogControlId(chart), kIdcGraphChart);
  EXPECT_EQ(chart->windowTitle(), QStringLiteral("Charting BFP"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph"));
  EXPECT_EQ(chart->ChartStyle(), kChartStyleBar);
  ASSERT_EQ(chart->BrushCount(), 2);
  EXPECT_EQ(chart->Brush(0).color(), QColor(0, 0, 255));
  EXPECT_EQ(chart->geometry(), dialog.MapDialogRect({5, 7, 388, 216}));

  const auto radio = [&](int id) { return dialog.ControlAs<QRadioButton>(id); };
  EXPECT_TRUE(radio(kIdcGraphBar)->isChecked());
  EXPECT_FALSE(radio(kIdcGraphPie)->isChecked());
  EXPECT_TRUE(radio(kIdcGraphSimple)->isChecked());
  EXPECT_TRUE(radio(kIdcGraphLast5)->isChecked());
  // The user sees the chart, the style group and Close; the colour and
  // range groups exist hidden.
  for (const int id : {kIdOk, kIdcGraphChart, kIdcGraphPie, kIdcGraphBar}) {
    EXPECT_FALSE(dialog.Control(id)->isHidden()) << id;
  }
  for (const int id : {kIdcGraphGrayScale, kIdcGraphSimple, kIdcGraphCustom,
                       kIdcGraphAll, kIdcGraphLast5, kIdcGraphBetweenDates}) {
    EXPECT_TRUE(dialog.Control(id)->isHidden()) << id;
  }
}

TEST_F(GraphTest, ChartsTheNewestSevenInFileOrderUnderTheirDates) {
  struct Case {
    int count;
    const char* caption;
    int firstCharted;
  };
  for (const Case& c :
       {Case{3, "Graph", 1}, Case{7, "Graph", 1}, Case{8, kRecentCaption, 2},
        Case{10, kRecentCaption, 4}}) {
    SCOPED_TRACE(c.count);
    const std::vector<CalculationRecord> records = Men(1, c.count);
    Save(Sex::kMale, records);
    GraphDialog dialog(Sex::kMale);
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(Labels(*dialog.Chart()), Dates(c.firstCharted, c.count));
    for (int i = 0; i < dialog.Chart()->ValueCount(); ++i) {
      EXPECT_EQ(
          dialog.Chart()->Item(i).value,
          AsOpened(records[static_cast<std::size_t>(c.firstCharted - 1 + i)],
                   Sex::kMale, 222));
    }
  }
}

TEST_F(GraphTest, ValuesAreRecomputedUnderTheStandardSelectedNow) {
  Save(Sex::kMale, {Man(Key(1))});
  const std::pair<int, double> cases[] = {{222, 19}, {111, 99.48 - 79.83}};
  for (const auto& [standard, bfp] : cases) {
    SCOPED_TRACE(standard);
    ASSERT_EQ(WriteStandardPreference(standard), 1);
    GraphDialog dialog(Sex::kMale);
    ASSERT_EQ(dialog.Chart()->ValueCount(), 1);
    EXPECT_DOUBLE_EQ(dialog.Chart()->Item(0).value, bfp);
  }
}

TEST_F(GraphTest, RecordsTheEngineRejectsAreLeftOut) {
  // Saved under a factor standard, a woman's record has no abdomen, which
  // the 2006 chart needs.
  Save(Sex::kFemale, {Woman(Key(1)), Woman(Key(2))});
  GraphDialog under2006(Sex::kFemale);
  EXPECT_EQ(under2006.Chart()->ValueCount(), 0);
  EXPECT_TRUE(boxes_.boxes().empty()) << "left out without a message";

  ASSERT_EQ(WriteStandardPreference(111), 1);
  GraphDialog under1987(Sex::kFemale);
  ASSERT_EQ(under1987.Chart()->ValueCount(), 2);
  EXPECT_DOUBLE_EQ(under1987.Chart()->Item(0).value,
                   AsOpened(Woman(Key(1)), Sex::kFemale, 111));
  EXPECT_EQ(Labels(*under1987.Chart()), Dates(1, 2));
}

TEST_F(GraphTest, AKeyWithoutItsTimePartGivesAnEmptyLabel) {
  Save(Sex::kMale, {Man("no time here"), Man(Key(2))});
  GraphDialog dialog(Sex::kMale);
  EXPECT_EQ(Labels(*dialog.Chart()),
            (std::vector<std::string>{"", "1/2/2025"}));
}

TEST_F(GraphTest, MeasurementsAreReadAsTheFieldsWouldShowThem) {
  // 13 significant digits: a field shows 36.21, which rounds to another
  // half inch than the stored value itself.
  const CalculationRecord record = Man(Key(1), 36.2099999999999);
  char message[kMessageCapacity] = {};
  const double raw =
      EstimateMaleBfp(Standard::k2006, record.height, record.abdomen,
                      record.neck, LengthUnit::kInch, message);
  const double shown = AsOpened(record, Sex::kMale, 222);
  ASSERT_NE(raw, shown) << "the case must tell the two apart";
  EXPECT_EQ(RecomputeForChart(record, Sex::kMale, Standard::k2006), shown);
}

TEST_F(GraphTest, APartialLastRecordCountsAndReadsAsFarAsItGoes) {
  // Eight records, the last cut after its measurements: it is the newest of
  // the seven charted. Cut inside its height instead, it reads as zeros
  // there and the engine rejects it.
  const std::vector<CalculationRecord> records = Men(1, 8);
  const std::string image = testing::FileImage(records);
  struct Case {
    std::size_t lastBytes;
    std::vector<std::string> labels;
  };
  for (const Case& c : {Case{104, Dates(2, 8)}, Case{44, Dates(2, 7)}}) {
    SCOPED_TRACE(c.lastBytes);
    testing::WriteBytes(File(Sex::kMale),
                        image.substr(0, 7 * kRecordSize + c.lastBytes));
    GraphDialog dialog(Sex::kMale);
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(kRecentCaption));
    EXPECT_EQ(Labels(*dialog.Chart()), c.labels);
  }
}

TEST_F(GraphTest, WithoutAnInstallationFolderNothingIsReadOrMade) {
  ASSERT_EQ(platform::RegDeleteKey(kProgramKey), platform::RegStatus::kOk);
  GraphDialog dialog(Sex::kMale);
  EXPECT_EQ(dialog.Chart()->ValueCount(), 0);
  EXPECT_TRUE(testing::FolderEntries(folder_).empty());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(GraphTest, AMissingFileIsCreatedEmpty) {
  GraphDialog dialog(Sex::kFemale);
  EXPECT_EQ(dialog.Chart()->ValueCount(), 0);
  ASSERT_TRUE(fs::exists(File(Sex::kFemale)));
  EXPECT_EQ(fs::file_size(File(Sex::kFemale)), 0u);
  EXPECT_FALSE(fs::exists(File(Sex::kMale)));
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(GraphTest, AFileThatCannotBeReadIsReportedAndNothingCharted) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); },
       "Is a directory"},
      {"a pipe",
       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(File(Sex::kMale));
    c.make(File(Sex::kMale));
    boxes_.Clear();
    GraphDialog dialog(Sex::kMale);
    EXPECT_EQ(dialog.Chart()->ValueCount(), 0);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    const auto& box = boxes_.boxes()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Girvane"));
    EXPECT_EQ(box.icon, platform::MessageIcon::kExclamation);
    EXPECT_TRUE(box.text.contains(QString::fromStdString(File(Sex::kMale))))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QLatin1String(c.reason)))
        << box.text.toStdString();
  }
}

TEST_F(GraphTest, RadioGroupsSetStylePaletteAndReload) {
  Save(Sex::kMale, Men(1, 3));
  GraphDialog dialog(Sex::kMale);
  testing::ShowActive(&dialog);
  ChartCtrl* chart = dialog.Chart();
  const auto radio = [&](int id) { return dialog.ControlAs<QRadioButton>(id); };

  QTest::mouseClick(radio(kIdcGraphPie), Qt::LeftButton);
  EXPECT_EQ(chart->ChartStyle(), kChartStylePie);
  QTest::mouseClick(radio(kIdcGraphBar), Qt::LeftButton);
  EXPECT_EQ(chart->ChartStyle(), kChartStyleBar);

  // The hidden groups still work when their buttons are clicked.
  radio(kIdcGraphCustom)->click();
  ASSERT_EQ(chart->BrushCount(), 6);
  const Qt::BrushStyle hatches[] = {Qt::BDiagPattern,     Qt::HorPattern,
                                    Qt::VerPattern,       Qt::CrossPattern,
                                    Qt::DiagCrossPattern, Qt::FDiagPattern};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(chart->Brush(i).style(), hatches[i]);
    EXPECT_EQ(chart->Brush(i).color(), QColor(Qt::black));
  }
  radio(kIdcGraphGrayScale)->click();
  ASSERT_EQ(chart->BrushCount(), 2);
  EXPECT_EQ(chart->Brush(1).color(), QColor(221, 221, 221));
  radio(kIdcGraphSimple)->click();
  EXPECT_EQ(chart->Brush(1).color(), QColor(0, 0, 255));

  // "Last 5" reloads the newest seven; the other two ranges do nothing.
  Save(Sex::kMale, Men(1, 9));
  radio(kIdcGraphAll)->click();
  radio(kIdcGraphBetweenDates)->click();
  EXPECT_EQ(Labels(*chart), Dates(1, 3));
  radio(kIdcGraphLast5)->click();
  EXPECT_EQ(Labels(*chart), Dates(3, 9));
  EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(kRecentCaption));

  QTest::mouseClick(dialog.ControlAs<QPushButton>(kIdOk), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(GraphTest, BothPagesGraphButtonsOpenItModallyForTheirSex) {
  Save(Sex::kMale, Men(1, 2));
  Save(Sex::kFemale, {Woman(Key(5))});
  ASSERT_EQ(WriteStandardPreference(111), 1);
  MainDialog main;
  testing::ShowActive(&main);
  struct Case {
    const char* name;
    std::function<QPushButton*()> button;
    int sexCode;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"male", [&] { return main.Tabs()->Male()->GraphButton(); }, kMaleCode,
       Dates(1, 2)},
      {"female", [&] { return main.Tabs()->Female()->GraphButton(); },
       kFemaleCode, Dates(5, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sexCode == kFemaleCode) {
      QTest::mouseClick(main.Tabs()->Strip(), Qt::LeftButton, {},
                        main.Tabs()->Strip()->tabRect(1).center());
    }
    QPushButton* button = c.button();
    ASSERT_TRUE(button->isVisible());
    testing::RunModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                      [&](QDialog* opened) {
                        auto* graph = qobject_cast<GraphDialog*>(opened);
                        ASSERT_NE(graph, nullptr);
                        EXPECT_EQ(graph->SexCode(), c.sexCode);
                        EXPECT_TRUE(graph->isModal());
                        EXPECT_EQ(graph->parentWidget(), &main);
                        EXPECT_EQ(Labels(*graph->Chart()), c.labels);
                        QTest::keyClick(graph, Qt::Key_Return);
                      });
  }
}

}  // namespace
}  // namespace varnok
