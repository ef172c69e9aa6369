// Solid rectangles written straight into the pixels of the image a painter
// paints on. The raster engine fills a rectangle one call per row, which for the
// thin tall bars of a busy chart costs far more than the few pixels each row
// holds.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// Fills rects (device pixels; those of no width or height draw nothing) with
// colour inside the painter's clip, as the painter would with no pen, that brush
// and no antialiasing. Returns false, having drawn nothing, where it cannot write
// the pixels itself: the painter paints on something other than a 32-bit image,
// transforms, blends, or clips to more than one rectangle. The caller then paints
// them with the painter.
[[nodiscard]] bool fillSolidRects(QPainter& painter, const QRect* rects, int count,
                                  const QColor& colour);

// One pixel partly covered by ink: how much of it, 0 .. 255.
struct EdgePixel {
    int x, y;
    int coverage;
};
// Blends colour into each pixel by its coverage, as the painter would paint it
// with that alpha, under the same conditions as fillSolidRects; pixels outside
// the clip are left alone. Returns false, having drawn nothing, where it cannot.
[[nodiscard]] bool blendPixels(QPainter& painter, const EdgePixel* pixels, int count,
                               const QColor& colour);
