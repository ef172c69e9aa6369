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

// The ink of pixel columns, the first at x = left: in column c the rows top[c]
// .. bottom[c] solid (none where top > bottom), and the pixels in rows upper[c]
// and lower[c] blended by how much of them is covered, upperCoverage[c] and
// lowerCoverage[c] (0 .. 255, 0: no pixel; no arrays: none). The solid rows
// hiddenTop[c] .. hiddenBottom[c] are left out (none where hiddenTop[c] >
// hiddenBottom[c]; no arrays: none): what a series painted later covers whole.
struct InkColumns {
    int left = 0, count = 0;
    const int *top = nullptr, *bottom = nullptr;
    const int *upper = nullptr, *upperCoverage = nullptr;
    const int *lower = nullptr, *lowerCoverage = nullptr;
    const int *hiddenTop = nullptr, *hiddenBottom = nullptr;
};
// Paints ink one column at a time, the colour blended into the partly covered
// pixels as the painter would paint it with that alpha, under the same
// conditions as fillSolidRects and on a premultiplied or opaque image; pixels
// outside the clip are left alone. Returns false, having drawn nothing, where
// it cannot.
[[nodiscard]] bool paintColumns(QPainter& painter, const InkColumns& ink, const QColor& colour);

// Translucent bands over pixel columns, the first column at x = left: band k
// covers rows top[c] .. bottom[c] of column c (none where top > bottom) in its
// colour (opaque) at alpha (0 .. 255), the bands laid one over another in their
// order as the painter fills each in turn. Each pixel is read and written once
// for all the bands over it, and a pixel like the one above it (the plot's
// white) takes the colour worked out for that one. Under the conditions of
// paintColumns but for the colour's alpha; false, having drawn nothing, where it
// cannot, or for more than kMostBands bands.
struct TranslucentBand {
    const int *top = nullptr, *bottom = nullptr;
    QRgb colour = 0;
};
inline constexpr int kMostBands = 16;
[[nodiscard]] bool paintTranslucentBands(QPainter& painter, int left, int count,
                                         const TranslucentBand* bands, int n, unsigned alpha);

// Dashed lines a pixel wide down each of count pixel columns (device pixels),
// from row top to row bottom: dash rows drawn, dash rows left, from the top.
// Written row by row, where each row's pixels lie side by side. Under the same
// conditions as fillSolidRects; false, having drawn nothing, where it cannot.
[[nodiscard]] bool paintDashedColumns(QPainter& painter, const int* columns, int count, int top,
                                      int bottom, int dash, const QColor& colour);
