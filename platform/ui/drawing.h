// Drawing with the pixel rules of the classic Windows drawing calls, on a
// QPainter and, for pixel reads and flood fills, the QImage it paints: lines
// that leave out their last pixel, rectangles and ellipses that leave out
// their right and bottom edges, text laid out as DrawText lays it out, and a
// fill bounded by black. What to draw is the caller's business.
#ifndef VARNOK_PLATFORM_UI_DRAWING_H_
#define VARNOK_PLATFORM_UI_DRAWING_H_

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <optional>

namespace varnok::platform {

// A rectangle as Windows writes it: right and bottom lie one past the last
// pixel inside.
struct GdiRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// DrawText format flags. As on Windows, kTextVCenter and kTextBottom act only
// together with kTextSingleLine; otherwise text starts at the top.
enum TextFormat : unsigned {
  kTextLeft = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextVCenter = 0x4,
  kTextBottom = 0x8,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,
};

// A double turned into a pixel coordinate: truncated toward zero, NaN as 0,
// and held within a range no drawing call overflows on.
int TruncToPixel(double value);

// Prepares `painter` as a fresh device context has it: no antialiasing, a
// black one-pixel pen, a white brush.
void ResetGdiState(QPainter& painter);

// MoveTo(from), LineTo(to): a one-pixel black line from `from` toward `to`,
// `to` itself left out.
void DrawGdiLine(QPainter& painter, QPoint from, QPoint to);

// Rectangle and Ellipse: a one-pixel black outline on the edges of `rect`
// (right and bottom excluded) around an interior filled with `fill`. An
// inverted rectangle is drawn normalised; an empty one draws nothing.
void DrawGdiRectangle(QPainter& painter, const GdiRect& rect,
                      const QBrush& fill);
void DrawGdiEllipse(QPainter& painter, const GdiRect& rect, const QBrush& fill);

// DrawText in black on an opaque white background behind each line's text,
// clipped to `rect` unless kTextNoClip is given. Lines break at "\n" only;
// each line is the font's height.
void DrawGdiText(QPainter& painter, const QFont& font, const QString& text,
                 const GdiRect& rect, unsigned format);

// FloodFill with FLOODFILLBORDER black: paints with `brush` every pixel that
// is 4-connected to `seed` without crossing a black pixel, as the pixels stood
// before the fill. `painter` must be painting `image`. False, with nothing
// painted, when the seed is outside the image or black.
bool GdiFloodFill(QPainter& painter, const QImage& image, QPoint seed,
                  const QBrush& brush);

// A hatched brush as the platform draws one: `colour` lines on opaque white.
QBrush HatchBrush(Qt::BrushStyle style, const QColor& colour);

}  // namespace varnok::platform

#endif  // VARNOK_PLATFORM_UI_DRAWING_H_
