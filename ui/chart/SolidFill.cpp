#include "SolidFill.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <bit>
#include <iterator>

namespace {

QRgb* nextRow(QRgb* pixel, qsizetype stride) {
    return reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(pixel) + stride);
}

template <int kWidth>
void fillRows(QRgb* first, qsizetype stride, int rows, QRgb value) {
    for (int y = 0; y < rows; ++y, first = nextRow(first, stride))
        for (int x = 0; x < kWidth; ++x) first[x] = value;
}

// Most bars of a busy chart are a pen wide or less: a row loop with a fixed
// number of stores runs several times faster than one with a loop of its own for
// every row. Indexed by the width; no bar is 0 pixels wide.
using FillRows = void (*)(QRgb*, qsizetype, int, QRgb);
constexpr FillRows kFillRows[] = {nullptr, fillRows<1>, fillRows<2>, fillRows<3>, fillRows<4>};
constexpr int kFixedWidths = static_cast<int>(std::size(kFillRows));

bool isWritable(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;  // an opaque colour is the same 32-bit value in each
        default:
            return false;
    }
}

// The image the painter writes to and the pixels it may write, or none where
// the pixels cannot be written straight.
QImage* writableImage(QPainter& painter, QRect& limit) {
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || !device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (!isWritable(*image) || painter.deviceTransform().type() != QTransform::TxNone ||
        (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source))
        return nullptr;
    limit = image->rect();
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1) return nullptr;
        limit &= clip.boundingRect();
    }
    return image;
}

// The same for an opaque colour only.
QImage* writableImage(QPainter& painter, const QColor& colour, QRect& limit) {
    return colour.alpha() == 255 ? writableImage(painter, limit) : nullptr;
}

// Each channel of an opaque colour over a premultiplied (or opaque) pixel, two
// channels at a time in the halves of one word: (over * coverage + under *
// (255 - coverage)) / 255, divided as Qt's raster engine divides, by shifts and
// adds (at most 1 off the rounded quotient).
QRgb blend(QRgb under, QRgb over, unsigned coverage) {
    constexpr QRgb kLow = 0x00ff00ff, kRound = 0x00800080;
    const unsigned rest = 255 - coverage;
    const auto divide = [](QRgb pairs) { return pairs + ((pairs >> 8) & kLow) + kRound; };
    const QRgb redBlue = (divide((over & kLow) * coverage + (under & kLow) * rest) >> 8) & kLow;
    const QRgb alphaGreen =
        divide(((over >> 8) & kLow) * coverage + ((under >> 8) & kLow) * rest) & ~kLow;
    return alphaGreen | redBlue;
}

}  // namespace

bool paintColumns(QPainter& painter, const InkColumns& ink, const QColor& colour) {
    QRect limit;
    QImage* const image = writableImage(painter, colour, limit);
    // Straight ARGB32 would need its channels premultiplied first.
    if (!image || image->format() == QImage::Format_ARGB32) return false;
    if (limit.isEmpty()) return true;
    const QRgb value = colour.rgba();
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const int top = limit.top(), bottom = limit.bottom();
    const auto rows = static_cast<unsigned>(limit.height());
    const int from = std::max(0, limit.left() - ink.left),
              to = std::min(ink.count - 1, limit.right() - ink.left);
    for (int c = from; c <= to; ++c) {
        QRgb* const column = reinterpret_cast<QRgb*>(bits) + (ink.left + c);
        const auto at = [column, stride](int y) {
            return reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(column) + y * stride);
        };
        const auto fill = [&](int first, int last) {
            first = std::max(first, top);
            last = std::min(last, bottom);
            if (first > last) return;
            QRgb* pixel = at(first);
            for (int y = first; y <= last; ++y, pixel = nextRow(pixel, stride)) *pixel = value;
        };
        const int first = ink.top[c], last = ink.bottom[c];
        if (ink.hiddenTop && ink.hiddenTop[c] <= ink.hiddenBottom[c]) {
            fill(first, std::min(last, ink.hiddenTop[c] - 1));
            fill(std::max(first, ink.hiddenBottom[c] + 1), last);
        } else {
            fill(first, last);
        }
        // Compared inline, one unsigned comparison: a row above the limit wraps
        // round past its height.
        const auto blendAt = [&](int y, int coverage) {
            if (coverage <= 0 || static_cast<unsigned>(y - top) >= rows) return;
            QRgb& pixel = *at(y);
            pixel = blend(pixel, value, static_cast<unsigned>(std::min(coverage, 255)));
        };
        if (ink.upper) {
            blendAt(ink.upper[c], ink.upperCoverage[c]);
            blendAt(ink.lower[c], ink.lowerCoverage[c]);
        }
    }
    return true;
}

bool paintTranslucentBands(QPainter& painter, int left, int count, const TranslucentBand* bands,
                           int n, unsigned alpha) {
    QRect limit;
    QImage* const image = writableImage(painter, limit);
    if (!image || image->format() == QImage::Format_ARGB32 || n < 0 || n > kMostBands) return false;
    if (limit.isEmpty() || n == 0) return true;
    alpha = std::min(alpha, 255u);
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const int from = std::max(0, limit.left() - left),
              to = std::min(count - 1, limit.right() - left);
    int tops[kMostBands], bottoms[kMostBands], edges[2 * kMostBands];
    for (int c = from; c <= to; ++c) {
        // The rows where the set of bands over a pixel changes, in order: between
        // two of them every pixel takes the same bands.
        int m = 0;
        for (int k = 0; k < n; ++k) {
            tops[k] = std::max(bands[k].top[c], limit.top());
            bottoms[k] = std::min(bands[k].bottom[c], limit.bottom());
            if (tops[k] > bottoms[k]) continue;
            edges[m++] = tops[k];
            edges[m++] = bottoms[k] + 1;
        }
        std::sort(edges, edges + m);
        QRgb* const column = reinterpret_cast<QRgb*>(bits) + (left + c);
        for (int j = 0; j + 1 < m; ++j) {
            const int first = edges[j], stop = edges[j + 1];
            if (first == stop) continue;
            unsigned over = 0;  // the bands over these rows, bit k for band k
            for (int k = 0; k < n; ++k)
                over |= static_cast<unsigned>(tops[k] <= first && bottoms[k] >= stop - 1) << k;
            if (over == 0) continue;
            QRgb* pixel =
                reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(column) + first * stride);
            QRgb under = *pixel, result = under;
            for (unsigned rest = over; rest != 0; rest &= rest - 1)
                result = blend(result, bands[std::countr_zero(rest)].colour, alpha);
            for (int y = first; y < stop; ++y, pixel = nextRow(pixel, stride)) {
                if (*pixel != under) {
                    under = result = *pixel;
                    for (unsigned rest = over; rest != 0; rest &= rest - 1)
                        result = blend(result, bands[std::countr_zero(rest)].colour, alpha);
                }
                *pixel = result;
            }
        }
    }
    return true;
}

bool fillSolidRects(QPainter& painter, const QRect* rects, int count, const QColor& colour) {
    QRect limit;
    QImage* const image = writableImage(painter, colour, limit);
    if (!image) return false;
    if (limit.isEmpty()) return true;
    const QRgb value = colour.rgba();
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (int i = 0; i < count; ++i) {
        // Clipped inline: the rectangle calls of QtCore cost more than the fill
        // of a thin bar.
        const QRect& r = rects[i];
        const int left = std::max(r.left(), limit.left()),
                  right = std::min(r.right(), limit.right());
        const int top = std::max(r.top(), limit.top()),
                  bottom = std::min(r.bottom(), limit.bottom());
        if (left > right || top > bottom) continue;
        QRgb* first = reinterpret_cast<QRgb*>(bits + top * stride) + left;
        const int rows = bottom - top + 1, width = right - left + 1;
        if (width < kFixedWidths) {
            kFillRows[width](first, stride, rows, value);
        } else {
            for (int y = 0; y < rows; ++y, first = nextRow(first, stride))
                std::fill_n(first, width, value);
        }
    }
    return true;
}

bool paintDashedColumns(QPainter& painter, const int* columns, int count, int top, int bottom,
                        int dash, const QColor& colour) {
    QRect limit;
    QImage* const image = writableImage(painter, colour, limit);
    if (!image || dash <= 0) return false;
    const QRgb value = colour.rgba();
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const int left = limit.left(), right = limit.right();
    for (int y = std::max(top, limit.top()); y <= std::min(bottom, limit.bottom()); ++y) {
        if ((y - top) / dash % 2 != 0) continue;
        QRgb* const row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int i = 0; i < count; ++i)
            if (columns[i] >= left && columns[i] <= right) row[columns[i]] = value;
    }
    return true;
}
