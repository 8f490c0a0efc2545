// The chart control on a 400 × 300 client area with known values: its data
// rules, scale, hit tests, notification, the pixels of bars and slices at
// computed places (away from any text, so that fonts do not matter), the
// texts drawn instead of a chart, the back buffer and what a screen reader
// gets.
//
// Geometry of the 400 × 300 control: the plot rectangle is (40, 30, 380,
// 280), so bars stand on row 280, are 240 pixels high at the top of the
// scale, and hit areas reach 251 pixels up; the pie's circle has radius 110
// around (200, 165).
#include "chart/chart_ctrl.h"

#include <QAccessible>
#include <QFontInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/graph_dialog.h"
#include "platform/ui/control_classes.h"
#include "platform/ui/drawing.h"
#include "platform/ui/template_dialog.h"
#include "tests/support/ui_test_support.h"

namespace varnok {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGray = 0xFFDDDDDD;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

struct Probe {
  int x, y;
  QRgb colour;
};

class ChartTest : public testing::UiTest {
 protected:
  void SetUp() override {
    parent_.resize(kWidth + 20, kHeight + 20);
    chart_ = new ChartCtrl(&parent_);
    chart_->setGeometry(10, 10, kWidth, kHeight);
    chart_->setWindowTitle(QStringLiteral("Charting BFP"));
    chart_->SetPalette(kPaletteSimple);
  }

  void Add(std::initializer_list<double> values) {
    int n = 0;
    for (const double value : values) {
      ASSERT_TRUE(chart_->AddValue(value, "d" + std::to_string(n++), false));
    }
  }

  // What the paint handler puts on the screen.
  QImage Painted() { return chart_->grab().toImage(); }

  void ExpectPixels(std::initializer_list<Probe> probes) {
    const QImage image = Painted();
    for (const Probe& p : probes) {
      EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    }
  }

  QWidget parent_;
  ChartCtrl* chart_ = nullptr;
};

// The pixels a brush gives at (x, y), wherever it fills.
QRgb BrushPixel(const QBrush& brush, int x, int y) {
  QImage tile(8, 8, QImage::Format_RGB32);
  QPainter painter(&tile);
  platform::ResetGdiState(painter);
  painter.fillRect(tile.rect(), brush);
  painter.end();
  return tile.pixel(x % 8, y % 8);
}

TEST_F(ChartTest, StartsAsAnEmptyPieWithoutBrushes) {
  ChartCtrl chart;
  EXPECT_EQ(chart.ValueCount(), 0);
  EXPECT_EQ(chart.BrushCount(), 0);
  EXPECT_EQ(chart.ChartStyle(), kChartStylePie);
  EXPECT_EQ(chart.SelectedIndex(), -1);
  EXPECT_EQ(chart.Total(), 0);
  EXPECT_EQ(chart.MaxValue(), 0);
  EXPECT_TRUE(chart.BackBuffer().isNull());
}

TEST_F(ChartTest, ConstructingRegistersTheClassAndASecondTimeIsHarmless) {
  ChartCtrl first;
  EXPECT_FALSE(ChartCtrl::RegisterChartClass()) << "already registered";
  ChartCtrl second;
  QWidget owner;
  QWidget* made = platform::CreateRegisteredControl(kChartClassName, &owner);
  EXPECT_NE(qobject_cast<ChartCtrl*>(made), nullptr);
}

TEST_F(ChartTest, ValuesKeepTheirOrderTotalAndMaximum) {
  Add({10, 30, 20});
  EXPECT_EQ(chart_->ValueCount(), 3);
  EXPECT_EQ(chart_->Item(1).value, 30);
  EXPECT_EQ(chart_->Item(2).label, "d2");
  EXPECT_EQ(chart_->Total(), 60);
  EXPECT_EQ(chart_->MaxValue(), 30);

  const double refused[] = {0,
                            -0.0,
                            -5,
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (const double value : refused) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(chart_->AddValue(value, "x", true));
    EXPECT_EQ(chart_->ValueCount(), 3);
    EXPECT_EQ(chart_->Total(), 60);
    EXPECT_EQ(chart_->MaxValue(), 30);
  }
}

TEST_F(ChartTest, AfterRemovingAllValuesNewOnesMakeAWholeChartAgain) {
  Add({10, 30, 20});
  chart_->RemoveAllValues();
  EXPECT_EQ(chart_->ValueCount(), 0);
  EXPECT_EQ(chart_->Total(), 0);
  EXPECT_EQ(chart_->MaxValue(), 0);

  Add({3, 1});
  EXPECT_EQ(chart_->Total(), 4);
  EXPECT_EQ(chart_->ScaleMaximum(), 4) << "the scale follows the new maximum";
  // The two slices meet at 3/4 of the turn, below the centre (the line
  // steps one pixel left halfway down), and the second one closes the
  // circle at the start line.
  chart_->SetChartStyle(kChartStylePie);
  ExpectPixels({{199, 240, kBlack},
                {190, 240, kBlue},
                {210, 240, kBlue},
                {250, 165, kBlack},
                {250, 160, kBlue},
                {250, 170, kBlue}});
}

TEST_F(ChartTest, PalettesMakeTwoBrushesOfOneColour) {
  struct Case {
    int mode;
    int brushes;
    QColor colour;
  };
  const Case cases[] = {{kPaletteNone, 0, {}},
                        {kPaletteGrayScale, 2, QColor(221, 221, 221)},
                        {kPaletteSimple, 2, QColor(0, 0, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetCustomPalette(*chart_);
    chart_->SetPalette(c.mode);
    ASSERT_EQ(chart_->BrushCount(), c.brushes);
    for (int i = 0; i < c.brushes; ++i) {
      EXPECT_EQ(chart_->Brush(i).style(), Qt::SolidPattern);
      EXPECT_EQ(chart_->Brush(i).color(), c.colour);
    }
  }
  SetCustomPalette(*chart_);
  chart_->SetPalette(3);
  EXPECT_EQ(chart_->BrushCount(), 6) << "an unknown mode changes nothing";
  EXPECT_FALSE(chart_->AddBrush(nullptr));
  EXPECT_TRUE(chart_->AddBrush(std::make_unique<QBrush>(Qt::red)));
  EXPECT_EQ(chart_->BrushCount(), 7);
  chart_->RemoveAllBrushes();
  EXPECT_EQ(chart_->BrushCount(), 0);
}

TEST_F(ChartTest, ScaleRoundsTheMaximumUpAtItsFirstDigit) {
  const std::pair<double, double> cases[] = {
      {35.7, 40}, {39.6, 50}, {99.7, 200}, {1.0, 2},   {0.999, 1},
      {0.5, 1},   {9.5, 20},  {5, 6},      {250, 300}, {100, 200},
  };
  for (const auto& [maximum, scale] : cases) {
    SCOPED_TRACE(maximum);
    chart_->RemoveAllValues();
    Add({maximum / 2, maximum});
    EXPECT_EQ(chart_->ScaleMaximum(), scale);
  }
}

TEST_F(ChartTest, BarsAxesAndTicksFallOnTheirPixels) {
  // Scale 30: the bars are 80 and 160 pixels high, 166 wide, in slots of
  // 170 starting at x = 42.
  Add({10, 20});
  chart_->SetChartStyle(kChartStyleBar);
  ExpectPixels({
      // First bar (42, 201, 208, 281): outline, inside, and outside.
      {42, 240, kBlack},
      {43, 240, kBlue},
      {207, 240, kBlack},
      {206, 240, kBlue},
      {208, 240, kWhite},
      {41, 240, kWhite},
      {100, 201, kBlack},
      {100, 202, kBlue},
      {60, 200, kWhite},
      {100, 279, kBlue},
      // Second bar (212, 121, 378, 281).
      {212, 121, kBlack},
      {213, 122, kBlue},
      {377, 122, kBlack},
      {378, 122, kWhite},
      {300, 120, kWhite},
      // The axes: x along row 280 from 25 to 394, y down column 40 from 15
      // to 294.
      {25, 280, kBlack},
      {24, 280, kWhite},
      {394, 280, kBlack},
      {395, 280, kWhite},
      {40, 15, kBlack},
      {40, 14, kWhite},
      {40, 294, kBlack},
      {40, 295, kWhite},
      // Long ticks at rows 30 and 155, short ones at 92 and 217.
      {33, 30, kBlack},
      {32, 30, kWhite},
      {46, 30, kBlack},
      {47, 30, kWhite},
      {33, 155, kBlack},
      {46, 155, kBlack},
      {35, 92, kBlack},
      {34, 92, kWhite},
      {44, 92, kBlack},
      {45, 92, kWhite},
      // The lower short tick's right half lies under the first bar.
      {35, 217, kBlack},
      {34, 217, kWhite},
  });
}

TEST_F(ChartTest, BarHitAreasReachAboveTheDrawnBars) {
  Add({10, 20});
  chart_->SetChartStyle(kChartStyleBar);
  // Hit areas: (42, 198, 208, 281) and (212, 114, 378, 281).
  const std::tuple<int, int, int> cases[] = {
      {100, 199, 0}, {100, 198, 0},  {100, 197, -1}, {42, 250, 0},
      {41, 250, -1}, {207, 250, 0},  {208, 250, -1}, {210, 250, -1},
      {100, 280, 0}, {100, 281, -1}, {300, 114, 1},  {300, 113, -1},
      {377, 200, 1}, {378, 200, -1},
  };
  for (const auto& [x, y, index] : cases) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(chart_->HitTest({x, y}), index);
  }
}

TEST_F(ChartTest, PieHitTestsFollowTheSlices) {
  // Quarter, quarter, half, counter-clockwise from three o'clock.
  Add({1, 1, 2});
  chart_->SetChartStyle(kChartStylePie);
  const std::tuple<int, int, int, const char*> cases[] = {
      {200, 165, -1, "the centre"},
      {309, 165, 0, "just inside the rim"},
      {310, 165, -1, "on the rim"},
      {400, 0, -1, "outside"},
      {250, 120, 0, "upper right"},
      {150, 120, 1, "upper left"},
      {200, 220, 2, "below"},
      {100, 165, 1, "on the boundary at half a turn: the earlier slice"},
      {200, 164, 1, "straight up, just past the first boundary"},
  };
  for (const auto& [x, y, index, where] : cases) {
    SCOPED_TRACE(where);
    EXPECT_EQ(chart_->HitTest({x, y}), index);
  }
  chart_->SetChartStyle(kChartStyleBar | kChartStylePie);
  EXPECT_EQ(chart_->HitTest({300, 270}), 2) << "bars are tried first";
  chart_->RemoveAllValues();
  EXPECT_EQ(chart_->HitTest({250, 120}), -1) << "nothing to hit";
}

TEST_F(ChartTest, OneValueFillsTheWholeDisc) {
  Add({42});
  chart_->SetChartStyle(kChartStylePie);
  ExpectPixels({
      // The circle spans columns 90 to 309 and rows 55 to 274.
      {90, 165, kBlack},
      {89, 165, kWhite},
      {91, 165, kBlue},
      {200, 55, kBlack},
      {200, 54, kWhite},
      {200, 56, kBlue},
      {200, 274, kBlack},
      {200, 275, kWhite},
      // The start line, with the disc filled on both sides of it.
      {250, 165, kBlack},
      {250, 164, kBlue},
      {250, 166, kBlue},
      {150, 100, kBlue},
      {120, 170, kBlue},
      {250, 230, kBlue},
      {95, 60, kWhite},
  });
}

TEST_F(ChartTest, SlicesAreFilledBetweenTheirBoundaries) {
  Add({1, 1, 2});
  chart_->SetChartStyle(kChartStylePie);
  chart_->SetPalette(kPaletteGrayScale);
  ExpectPixels({
      // The first boundary runs straight up from the centre.
      {200, 100, kBlack},
      {199, 100, kGray},
      {201, 100, kGray},
      // Each slice's fill point and the area around it.
      {262, 102, kGray},
      {150, 150, kGray},
      {150, 180, kGray},
      {200, 240, kGray},
  });
}

TEST_F(ChartTest, ASeventhBarReusesTheFirstBrush) {
  Add({10, 10, 10, 10, 10, 10, 10});
  SetCustomPalette(*chart_);
  chart_->SetChartStyle(kChartStyleBar);
  // Slots of 48 pixels: bar i spans x = 42 + 48i to 42 + 48i + 44, rows 161
  // to 280 (scale 20).
  const QImage image = Painted();
  const auto matches = [&](int bar, int brush) {
    const int left = 42 + 48 * bar;
    for (int y = 170; y < 270; ++y) {
      for (int x = left + 1; x < left + 43; ++x) {
        if (image.pixel(x, y) != BrushPixel(chart_->Brush(brush), x, y)) {
          return false;
        }
      }
    }
    return true;
  };
  EXPECT_TRUE(matches(0, 0));
  EXPECT_TRUE(matches(1, 1));
  EXPECT_TRUE(matches(5, 5));
  EXPECT_TRUE(matches(6, 0));
  EXPECT_FALSE(matches(1, 0)) << "the brushes differ";
}

// Labels are drawn unclipped, wherever they reach; the slices' fills must
// still stay within the circle: at the window's size with a label long
// enough to cross the outline, at a small size where a label under the
// circle covers its bottom, and where there is no room for a circle at all.
TEST_F(ChartTest, NoLabelLetsAFillOutOfTheCircle) {
  struct Case {
    const char* name;
    QSize size;
    std::vector<double> values;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"a long label across the left of the outline",
       {kWidth, kHeight},
       {1, 2, 1},
       {"d0", std::string(18, 'W'), "d2"}},
      {"a date under the circle of a 400 x 200 chart",
       {400, 200},
       {1, 1},
       {"3/10/2026", "3/11/2026"}},
      {"no room for a circle", {100, 100}, {1, 1}, {"3/10/2026", "3/11/2026"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartCtrl chart;
    chart.resize(c.size);
    chart.SetPalette(kPaletteSimple);
    chart.SetChartStyle(kChartStylePie);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      ASSERT_TRUE(chart.AddValue(c.values[i], c.labels[i], false));
    }
    const QImage image = chart.Snapshot();
    const int w = c.size.width(), h = c.size.height();
    const int radius = std::min(w / 2 - 50, h / 2 - 40);
    const QRect disc = radius > 0 ? QRect(w / 2 - radius, h / 2 + 15 - radius,
                                          2 * radius + 1, 2 * radius + 1)
                                  : QRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (image.pixel(x, y) != kBlue) continue;
        ++(disc.contains(x, y) ? inside : outside);
      }
    }
    EXPECT_EQ(outside, 0);
    if (radius > 0) {
      // All but the outline, the lines and what labels cover is filled.
      EXPECT_GT(inside, 3 * radius * radius / 2);
    }
  }
}

TEST_F(ChartTest, LabelsNotInUtf8AreReadInTheRecordsCodePage) {
  // "été €" in Windows-1252, as files written elsewhere hold it, and the
  // same label in UTF-8.
  const std::string stored = "\xE9t\xE9 \x80";
  const std::string utf8 = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
  ChartCtrl fromFile, fromUtf8;
  for (ChartCtrl* chart : {&fromFile, &fromUtf8}) {
    chart->resize(kWidth, kHeight);
    chart->SetPalette(kPaletteSimple);
    ASSERT_TRUE(chart->AddValue(20, chart == &fromFile ? stored : utf8, false));
  }
  EXPECT_EQ(fromFile.Item(0).label, utf8);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&fromFile);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Description),
            QString::fromUtf8(utf8 + ": 20.0%"));
  EXPECT_TRUE(fromFile.Snapshot() == fromUtf8.Snapshot());
}

// The rows and columns holding anything but white.
QRect InkOf(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kWhite) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

TEST_F(ChartTest, InsteadOfAChartATextFiftyPixelsDownCentredOnWhite) {
  struct Case {
    const char* text;
    bool values;
  };
  for (const Case& c :
       {Case{kNoValuesText, false}, Case{kTooFewColoursText, true}}) {
    SCOPED_TRACE(c.text);
    chart_->RemoveAllValues();
    if (c.values) {
      Add({10, 20});
      chart_->SetPalette(kPaletteNone);
    }
    const QRect ink = InkOf(Painted());
    const int width =
        QFontMetrics(chart_->LabelFont()).horizontalAdvance(c.text);
    // No title: nothing above the text, which starts at row 50.
    EXPECT_GE(ink.top(), kChartMessageTop);
    EXPECT_LE(ink.top(), kChartMessageTop + 4);
    EXPECT_NEAR(ink.left() + ink.width() / 2.0, kWidth / 2.0, 3);
    EXPECT_NEAR(ink.width(), width, 4);
    EXPECT_TRUE(chart_->BackBuffer().isNull());
  }
}

TEST_F(ChartTest, StylesDrawBarsPieOrBothBarsFirst) {
  Add({10, 20});
  // (50, 270) lies in the first bar and outside the circle; (250, 165) on
  // the pie's start line and inside the second bar.
  struct Case {
    int style;
    QRgb bar, startLine;
  };
  for (const Case& c : {Case{kChartStyleBar, kBlue, kBlue},
                        Case{kChartStylePie, kWhite, kBlack},
                        Case{kChartStyleBar | kChartStylePie, kBlue, kBlack}}) {
    SCOPED_TRACE(c.style);
    chart_->SetChartStyle(c.style);
    ExpectPixels({{50, 270, c.bar}, {250, 165, c.startLine}});
  }
}

TEST_F(ChartTest, ClicksSelectAndNotifyTheParent) {
  Add({10, 20});
  chart_->SetChartStyle(kChartStyleBar);
  testing::ShowActive(&parent_);
  QSignalSpy spy(chart_, &ChartCtrl::notify);

  QTest::mouseClick(chart_, Qt::LeftButton, {}, {100, 199});
  ASSERT_EQ(spy.count(), 1);
  auto sent = spy.takeFirst().at(0).value<ChartNotify>();
  EXPECT_EQ(sent.from, chart_);
  EXPECT_EQ(sent.code, kChartNotifySelection);
  EXPECT_EQ(sent.index, 0);
  EXPECT_STREQ(sent.label.data(), "d0");
  EXPECT_EQ(sent.value, 10);
  EXPECT_EQ(chart_->SelectedIndex(), 0);

  QTest::mouseClick(chart_, Qt::LeftButton, {}, {390, 20});
  ASSERT_EQ(spy.count(), 1) << "a click on nothing is reported too";
  sent = spy.takeFirst().at(0).value<ChartNotify>();
  EXPECT_EQ(sent.index, -1);
  EXPECT_STREQ(sent.label.data(), "");
  EXPECT_EQ(sent.value, 0);
  EXPECT_EQ(chart_->SelectedIndex(), -1);

  QTest::mouseClick(chart_, Qt::RightButton, {}, {100, 199});
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(chart_->SelectedIndex(), -1);

  QTest::mouseClick(chart_, Qt::LeftButton, {}, {300, 200});
  EXPECT_EQ(chart_->SelectedIndex(), 1);
  ASSERT_TRUE(chart_->AddValue(5, "d2", false));
  EXPECT_EQ(chart_->SelectedIndex(), -1) << "a new value clears the selection";
}

TEST_F(ChartTest, NotificationsCarryAtMost61BytesOfTheLabel) {
  // 60 ASCII bytes, then a two-byte letter that would straddle byte 61.
  const std::string label = std::string(60, 'a') + "\xC3\xA9" + "tail";
  ASSERT_TRUE(chart_->AddValue(40, label, false));
  chart_->SetChartStyle(kChartStyleBar);
  testing::ShowActive(&parent_);
  QSignalSpy spy(chart_, &ChartCtrl::notify);
  QTest::mouseClick(chart_, Qt::LeftButton, {}, {200, 200});
  ASSERT_EQ(spy.count(), 1);
  const auto sent = spy.takeFirst().at(0).value<ChartNotify>();
  EXPECT_EQ(std::string(sent.label.data()), std::string(60, 'a'));
  for (std::size_t i = 60; i < sent.label.size(); ++i) {
    EXPECT_EQ(sent.label[i], '\0');
  }
}

TEST_F(ChartTest, WithoutAParentNothingIsSent) {
  ChartCtrl chart;
  chart.resize(kWidth, kHeight);
  chart.SetPalette(kPaletteSimple);
  ASSERT_TRUE(chart.AddValue(10, "d0", false));
  chart.SetChartStyle(kChartStyleBar);
  testing::ShowActive(&chart);
  QSignalSpy spy(&chart, &ChartCtrl::notify);
  QTest::mouseClick(&chart, Qt::LeftButton, {}, {100, 250});
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(chart.SelectedIndex(), 0);
}

TEST_F(ChartTest, TheBackBufferIsMadeOnceAndNeverGrows) {
  Add({10, 20});
  chart_->SetChartStyle(kChartStyleBar);
  Painted();
  ASSERT_EQ(chart_->BackBuffer().size(), QSize(kWidth, kHeight));
  const QImage* buffer = &chart_->BackBuffer();
  chart_->resize(600, 450);
  const QImage image = Painted();
  EXPECT_EQ(chart_->BackBuffer().size(), QSize(kWidth, kHeight));
  EXPECT_EQ(&chart_->BackBuffer(), buffer);
  EXPECT_EQ(image.size(), QSize(600, 450));
  EXPECT_EQ(image.pixel(500, 420), kWhite) << "beyond the buffer";
}

TEST_F(ChartTest, TheSnapshotIsWhatThePaintHandlerShows) {
  Add({10, 20, 15});
  SetCustomPalette(*chart_);
  chart_->SetChartStyle(kChartStylePie);
  const QImage painted = Painted().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(chart_->Snapshot(), painted);
}

TEST_F(ChartTest, FontsAreTheDialogFontItsBoldAndAFifteenPixelArial) {
  const QFont dialog = platform::DefaultGuiFont();
  EXPECT_EQ(chart_->LabelFont().family(), dialog.family());
  EXPECT_EQ(chart_->LabelFont().pointSize(), dialog.pointSize());
  EXPECT_EQ(chart_->BoldLabelFont().family(), dialog.family());
  EXPECT_EQ(chart_->BoldLabelFont().weight(), QFont::Bold);
  EXPECT_EQ(chart_->TitleFont().weight(), QFont::Bold);
  EXPECT_EQ(QFontInfo(chart_->TitleFont()).family(),
            QStringLiteral("Liberation Sans"));
  const int cell = QFontMetrics(chart_->TitleFont()).height();
  EXPECT_LE(cell, 15);
  EXPECT_GE(cell, 14);
}

TEST_F(ChartTest, AScreenReaderGetsTheTitleAndEveryItem) {
  ASSERT_TRUE(chart_->AddValue(23.44, "1/10/2012", false));
  ASSERT_TRUE(chart_->AddValue(18, "1/11/2012", false));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chart_);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Chart);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Charting BFP"));
  EXPECT_EQ(face->text(QAccessible::Description),
            QStringLiteral("1/10/2012: 23.4%\n1/11/2012: 18.0%"));
  chart_->setWindowTitle(QStringLiteral("Other"));
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Other"));
  chart_->RemoveAllValues();
  EXPECT_EQ(face->text(QAccessible::Description),
            QStringLiteral("Values not available for graph"));
}

}  // namespace
}  // namespace varnok
