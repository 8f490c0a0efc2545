// Drawing with the classic pixel rules: lines without their last pixel in
// every direction, outlines on the inside edges of their rectangles, text at
// the top of its box, and a flood fill that stops at black.
#include "platform/ui/drawing.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/template_dialog.h"
#include "tests/support/ui_test_support.h"

namespace varnok {
namespace {

using namespace platform;

constexpr QRgb kBlackPixel = 0xFF000000;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;
constexpr QRgb kBluePixel = 0xFF0000FF;

QImage White(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The black pixels of the image, as points.
std::vector<QPoint> BlackPoints(const QImage& image) {
  std::vector<QPoint> points;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == kBlackPixel) points.push_back({x, y});
    }
  }
  return points;
}

TEST(DrawingTest, LinesLeaveOutTheirLastPixelWhicheverWayTheyRun) {
  struct Case {
    const char* name;
    QPoint from, to;
    std::vector<QPoint> pixels;
  };
  const Case cases[] = {
      {"right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {"left", {6, 5}, {2, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}}},
      {"down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
      {"up", {4, 4}, {4, 1}, {{4, 2}, {4, 3}, {4, 4}}},
      {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {"point", {3, 3}, {3, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = White(10, 10);
    {
      QPainter painter(&image);
      ResetGdiState(painter);
      DrawGdiLine(painter, c.from, c.to);
    }
    std::vector<QPoint> expected = c.pixels;
    std::sort(expected.begin(), expected.end(), [](QPoint a, QPoint b) {
      return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    EXPECT_EQ(BlackPoints(image), expected);
  }
}

TEST(DrawingTest, RectanglesOutlineTheirInsideEdgesAndFillWithin) {
  QImage image = White(12, 10);
  {
    QPainter painter(&image);
    ResetGdiState(painter);
    DrawGdiRectangle(painter, {2, 1, 8, 6}, QColor(0, 0, 255));
  }
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const bool inside = x >= 2 && x < 8 && y >= 1 && y < 6;
      const bool edge = x == 2 || x == 7 || y == 1 || y == 5;
      EXPECT_EQ(image.pixel(x, y), !inside ? kWhitePixel
                                   : edge  ? kBlackPixel
                                           : kBluePixel);
    }
  }
}

TEST(DrawingTest, EllipsesFillTheirBoxWithAClosedOutline) {
  QImage image = White(40, 40);
  {
    QPainter painter(&image);
    ResetGdiState(painter);
    DrawGdiEllipse(painter, {5, 8, 25, 28}, Qt::white);
  }
  int left = 40, right = -1, top = 40, bottom = -1;
  for (const QPoint p : BlackPoints(image)) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  EXPECT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)),
            QRect(QPoint(5, 8), QPoint(24, 27)));
  // Filled from the centre, the colour reaches the outline and stops there.
  QPainter painter(&image);
  ResetGdiState(painter);
  ASSERT_TRUE(GdiFloodFill(painter, image, {15, 18}, QColor(0, 0, 255)));
  painter.end();
  EXPECT_EQ(image.pixel(0, 0), kWhitePixel);
  EXPECT_EQ(image.pixel(6, 9), kWhitePixel) << "a corner of the box";
  EXPECT_EQ(image.pixel(6, 18), kBluePixel);
  EXPECT_EQ(image.pixel(5, 18), kBlackPixel);
  EXPECT_EQ(image.pixel(4, 18), kWhitePixel);
}

TEST(DrawingTest, FloodFillIsBoundedByBlackAndCrossesNoDiagonalStep) {
  // A diagonal line of single pixels separates the two triangles: a fill
  // that went 8 ways would leak through it.
  QImage image = White(10, 10);
  QPainter painter(&image);
  ResetGdiState(painter);
  DrawGdiLine(painter, {0, 0}, {10, 10});
  ASSERT_TRUE(GdiFloodFill(painter, image, {7, 1}, QColor(0, 0, 255)));
  painter.end();
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(image.pixel(x, y), x == y  ? kBlackPixel
                                   : x > y ? kBluePixel
                                           : kWhitePixel);
    }
  }
}

TEST(DrawingTest, HatchedFillIsNotCutShortByItsOwnLines) {
  QImage image = White(40, 40);
  QPainter painter(&image);
  ResetGdiState(painter);
  DrawGdiRectangle(painter, {0, 0, 40, 40}, Qt::white);
  ASSERT_TRUE(GdiFloodFill(painter, image, {20, 20},
                           HatchBrush(Qt::CrossPattern, Qt::black)));
  painter.end();
  // The whole interior follows the brush's 8-pixel pattern, anchored at the
  // image's origin, black lines on white.
  QImage tile = White(8, 8);
  {
    QPainter tilePainter(&tile);
    ResetGdiState(tilePainter);
    tilePainter.fillRect(tile.rect(), HatchBrush(Qt::CrossPattern, Qt::black));
  }
  for (int y = 1; y < 39; ++y) {
    for (int x = 1; x < 39; ++x) {
      ASSERT_EQ(image.pixel(x, y), tile.pixel(x % 8, y % 8)) << x << "," << y;
    }
  }
  EXPECT_NE(tile.pixel(4, 0), tile.pixel(0, 0)) << "the tile has a pattern";
}

TEST(DrawingTest, FloodFillRefusesABlackOrOutsideSeed) {
  QImage image = White(10, 10);
  QPainter painter(&image);
  ResetGdiState(painter);
  DrawGdiLine(painter, {0, 5}, {10, 5});
  EXPECT_FALSE(GdiFloodFill(painter, image, {3, 5}, Qt::blue));
  EXPECT_FALSE(GdiFloodFill(painter, image, {-1, 2}, Qt::blue));
  EXPECT_FALSE(GdiFloodFill(painter, image, {3, 10}, Qt::blue));
  painter.end();
  EXPECT_EQ(image.pixel(3, 2), kWhitePixel);
  EXPECT_EQ(image.pixel(3, 7), kWhitePixel);
}

// The rows and columns where the text put anything but white.
QRect InkOf(const QImage& image) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == kWhitePixel) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(DrawingTest, TextStartsAtTheTopUnlessSingleLine) {
  const QFont font = DefaultGuiFont();
  const int lineHeight = QFontMetrics(font).height();
  struct Case {
    const char* name;
    unsigned format;
    int firstRowAtLeast, lastRowAtMost;
  };
  const Case cases[] = {
      // Vertical centring and bottom alignment need a single line.
      {"top", kTextCenter, 40, 40 + lineHeight},
      {"vcenter ignored", kTextCenter | kTextVCenter, 40, 40 + lineHeight},
      {"bottom ignored", kTextCenter | kTextBottom, 40, 40 + lineHeight},
      {"single line centred", kTextCenter | kTextVCenter | kTextSingleLine,
       40 + (60 - lineHeight) / 2, 40 + (60 - lineHeight) / 2 + lineHeight},
      {"single line at the bottom", kTextBottom | kTextSingleLine,
       100 - lineHeight, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = White(200, 120);
    {
      QPainter painter(&image);
      ResetGdiState(painter);
      DrawGdiText(painter, font, QStringLiteral("Hg"), {0, 40, 200, 100},
                  c.format);
    }
    const QRect ink = InkOf(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), c.firstRowAtLeast);
    EXPECT_LE(ink.bottom(), c.lastRowAtMost);
  }
}

TEST(DrawingTest, TextAlignsAndClipsToItsBox) {
  const QFont font = DefaultGuiFont();
  const QString text = QStringLiteral("1234567890");
  const int width = QFontMetrics(font).horizontalAdvance(text);
  struct Case {
    const char* name;
    unsigned format;
    int left, right;  // the ink stays within [left, right]
  };
  const Case cases[] = {
      {"left", kTextLeft, 50, 50 + width},
      {"right", kTextRight, 150 - width, 150},
      {"centre", kTextCenter, 100 - width / 2 - 1, 100 + width / 2 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = White(200, 40);
    {
      QPainter painter(&image);
      ResetGdiState(painter);
      DrawGdiText(painter, font, text, {50, 5, 150, 30}, c.format);
    }
    const QRect ink = InkOf(image);
    EXPECT_GE(ink.left(), c.left);
    EXPECT_LE(ink.right(), c.right);
  }

  // Too wide for its box: clipped, unless told not to be.
  for (const bool clip : {true, false}) {
    SCOPED_TRACE(clip ? "clipped" : "not clipped");
    QImage image = White(200, 40);
    {
      QPainter painter(&image);
      ResetGdiState(painter);
      DrawGdiText(painter, font, text, {90, 5, 110, 30},
                  kTextCenter | (clip ? 0u : kTextNoClip));
    }
    const QRect ink = InkOf(image);
    if (clip) {
      EXPECT_GE(ink.left(), 90);
      EXPECT_LE(ink.right(), 109);
    } else {
      EXPECT_LT(ink.left(), 90);
      EXPECT_GT(ink.right(), 109);
    }
  }
}

TEST(DrawingTest, PixelCoordinatesTruncateTowardZeroAndStayFinite) {
  EXPECT_EQ(TruncToPixel(2.9), 2);
  EXPECT_EQ(TruncToPixel(-2.9), -2);
  EXPECT_EQ(TruncToPixel(std::nan("")), 0);
  EXPECT_GT(TruncToPixel(1e300), 1000000);
  EXPECT_LT(TruncToPixel(-1e300), -1000000);
}

}  // namespace
}  // namespace varnok
