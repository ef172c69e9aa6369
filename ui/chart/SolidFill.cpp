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

namespace {

// The colour of a pixel under a set of translucent bands, each blended over the
// one before in the bands' order, for the sets and pixels met last: most runs of
// rows in a frame lie over the plot's one background and take one of a few sets,
// and blending up to sixteen colours for each run would cost more than its pixels.
class BandColours {
  public:
    BandColours(const TranslucentBand* bands, unsigned alpha) : bands_(bands), alpha_(alpha) {}
    QRgb over(QRgb under, unsigned set) {
        Entry& entry = entries_[(set * 0x9e3779b1u ^ under) >> (32 - kBits)];
        if (entry.set != set || entry.under != under) {
            QRgb result = under;
            for (unsigned rest = set; rest != 0; rest &= rest - 1)
                result = blend(result, bands_[std::countr_zero(rest)].colour, alpha_);
            entry = {under, set, result};
        }
        return entry.result;
    }

  private:
    static constexpr int kBits = 8;
    struct Entry {
        QRgb under = 0;
        unsigned set = 0;  // none: no set is empty
        QRgb result = 0;
    };
    const TranslucentBand* bands_;
    unsigned alpha_;
    Entry entries_[1 << kBits];
};

}  // namespace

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
    // The rows where the set of bands over a pixel changes: edge 2k is where band
    // k starts, 2k + 1 the row past its end; between two of them every pixel
    // takes the same bands. Each edge is kept as its row (from the limit's top)
    // above its number, so that sorting the numbers sorts the edges; their order
    // is kept from column to column, where the bands move little: sorted again,
    // it is nearly in order already.
    constexpr unsigned kEdgeBits = 5, kEdge = (1u << kEdgeBits) - 1;
    constexpr unsigned kNone = ~0u >> kEdgeBits;  // the row of a band with no rows here
    const int m = 2 * n;
    unsigned edges[2 * kMostBands], rowOf[2 * kMostBands];
    for (int e = 0; e < m; ++e) edges[e] = static_cast<unsigned>(e);
    BandColours colours(bands, alpha);
    for (int c = from; c <= to; ++c) {
        for (int k = 0; k < n; ++k) {
            const int top = std::max(bands[k].top[c], limit.top()),
                      bottom = std::min(bands[k].bottom[c], limit.bottom());
            const bool inked = top <= bottom;
            rowOf[2 * k] = inked ? static_cast<unsigned>(top - limit.top()) : kNone;
            rowOf[2 * k + 1] = inked ? static_cast<unsigned>(bottom + 1 - limit.top()) : kNone;
        }
        for (int e = 0; e < m; ++e) {
            const unsigned edge = edges[e] & kEdge;
            edges[e] = rowOf[edge] << kEdgeBits | edge;
        }
        for (int e = 1; e < m; ++e) {
            const unsigned key = edges[e];
            int j = e;
            for (; j > 0 && edges[j - 1] > key; --j) edges[j] = edges[j - 1];
            edges[j] = key;
        }
        QRgb* const column = reinterpret_cast<QRgb*>(bits + limit.top() * stride) + (left + c);
        unsigned over = 0;  // the bands over the rows from here, bit k for band k
        for (int e = 0; e < m && (edges[e] >> kEdgeBits) != kNone;) {
            const unsigned first = edges[e] >> kEdgeBits;
            for (; e < m && (edges[e] >> kEdgeBits) == first; ++e)
                over ^= 1u << ((edges[e] & kEdge) >> 1);  // a band starts or ends
            if (over == 0) continue;
            const unsigned stop = edges[e] >> kEdgeBits;  // a band over these rows ends here
            QRgb* pixel =
                reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(column) + first * stride);
            QRgb under = *pixel, result = colours.over(under, over);
            for (unsigned y = first; y < stop; ++y, pixel = nextRow(pixel, stride)) {
                if (*pixel != under) {
                    under = *pixel;
                    result = colours.over(under, over);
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
