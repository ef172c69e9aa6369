// Rectangles and columns of ink written straight into an image's pixels, with
// partly covered pixels blended into them, against the same drawn by QPainter,
// and the painters it leaves to QPainter.
#include <QPixmap>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "SolidFill.h"

Q_DECLARE_METATYPE(std::vector<QRect>)

namespace {

const QColor kInk(0, 128, 128);

QImage blank(QImage::Format format) {
    QImage image(40, 30, format);
    image.fill(Qt::white);
    return image;
}

QImage byPainter(QImage image, const std::vector<QRect>& rects, const QRect& clip) {
    QPainter painter(&image);
    painter.setClipRect(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawRects(rects.data(), static_cast<int>(rects.size()));
    return image;
}

// A premultiplied image of every hue and opacity, as layers under a chart hold.
QImage varied() {
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromHsv(x * 359 / 63, 255 - y * 4, 255, 255 - y * 8));
    return image;
}

// The largest difference of any channel between two images of the same size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                                     static_cast<int>((q >> shift) & 0xff)));
        }
    return largest;
}

}  // namespace

class SolidFillTest : public QObject {
    Q_OBJECT
  private slots:
    void fillsThePixelsThePainterFills_data() {
        QTest::addColumn<std::vector<QRect>>("rects");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<QImage::Format>("format");
        const QRect whole(0, 0, 40, 30);
        std::vector<QRect> bars;  // one to six pixels wide, as a busy chart draws them
        for (int w = 1; w <= 6; ++w) bars.push_back(QRect(w * 6, w, w, 20 - w));
        QTest::newRow("bars of every narrow width")
            << bars << whole << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("wide and overlapping")
            << std::vector<QRect>{{2, 2, 30, 5}, {10, 4, 25, 20}, {0, 29, 40, 1}} << whole
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("past the image's edges")
            << std::vector<QRect>{{-5, -5, 8, 8}, {35, 25, 20, 20}, {-3, 10, 60, 2}} << whole
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("cut by the clip")
            << bars << QRect(8, 5, 20, 9) << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("a clip off the image")
            << std::vector<QRect>{{0, 0, 40, 30}} << QRect(30, 20, 30, 30)
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("nothing wide or high") << std::vector<QRect>{{5, 5, 0, 10}, {5, 5, 10, 0}}
                                              << whole << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("an opaque image") << bars << whole << QImage::Format_RGB32;
    }

    void fillsThePixelsThePainterFills() {
        QFETCH(std::vector<QRect>, rects);
        QFETCH(QRect, clip);
        QFETCH(QImage::Format, format);
        QImage ours = blank(format);
        {
            QPainter painter(&ours);
            painter.setClipRect(clip);
            QVERIFY(fillSolidRects(painter, rects.data(), static_cast<int>(rects.size()), kInk));
        }
        QCOMPARE(ours, byPainter(blank(format), rects, clip));
    }

    // Columns of solid rows with their edge pixels blended: every coverage over
    // every kind of pixel, some rows and columns outside the clip and the image.
    void paintsColumnsAsThePainterPaintsThem() {
        constexpr int kLeft = -2, kCount = 68;  // two columns off each side of the image
        std::vector<int> top(kCount), bottom(kCount);
        std::vector<int> upper(kCount), upperCoverage(kCount), lower(kCount), lowerCoverage(kCount);
        QImage ours = varied(), theirs = varied();
        const QImage before = varied();
        const QRect clip(0, 0, 60, 30);  // leaves the last columns and rows alone
        for (int pass = 0; pass < 2; ++pass) {
            for (int c = 0; c < kCount; ++c) {
                const int k = pass * kCount + c;
                const auto i = static_cast<std::size_t>(c);
                // Solid runs of 0 to 6 rows, from above the image to below it.
                top[i] = k % 37 - 3;
                bottom[i] = top[i] + k % 7 - 1;
                upper[i] = top[i] - 1;
                upperCoverage[i] = (2 * k) % 256;
                lower[i] = bottom[i] + 1;
                lowerCoverage[i] = (2 * k + 1) % 256;
            }
            const InkColumns ink{.left = kLeft,
                                 .count = kCount,
                                 .top = top.data(),
                                 .bottom = bottom.data(),
                                 .upper = upper.data(),
                                 .upperCoverage = upperCoverage.data(),
                                 .lower = lower.data(),
                                 .lowerCoverage = lowerCoverage.data()};
            {
                QPainter painter(&ours);
                painter.setClipRect(clip);
                QVERIFY(paintColumns(painter, ink, kInk));
            }
            QPainter painter(&theirs);
            painter.setClipRect(clip);
            for (int c = 0; c < kCount; ++c) {
                const auto i = static_cast<std::size_t>(c);
                for (int y = top[i]; y <= bottom[i]; ++y)
                    painter.fillRect(QRect(kLeft + c, y, 1, 1), kInk);
                for (const auto& [y, coverage] : {std::pair{upper[i], upperCoverage[i]},
                                                  std::pair{lower[i], lowerCoverage[i]}}) {
                    QColor colour = kInk;
                    colour.setAlpha(coverage);
                    painter.fillRect(QRect(kLeft + c, y, 1, 1), colour);
                }
            }
        }
        // The painter rounds the colour's premultiplied channels and the blend apart.
        QVERIFY2(largestDifference(ours, theirs) <= 1,
                 qPrintable(QString("%1 apart").arg(largestDifference(ours, theirs))));
        QVERIFY(ours != before);
        QCOMPARE(ours.copy(60, 0, 4, 32), before.copy(60, 0, 4, 32));
        QCOMPARE(ours.copy(0, 30, 64, 2), before.copy(0, 30, 64, 2));
        // Without edges, only the solid rows, but those hidden: none in some
        // columns, and from above the solid rows, within them or to below them in
        // others. A clip off the image changes nothing.
        QImage plain = varied();
        std::vector<int> hiddenTop(kCount), hiddenBottom(kCount);
        for (int c = 0; c < kCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            hiddenTop[i] = top[i] + c % 4 - 1;
            hiddenBottom[i] = hiddenTop[i] + c % 5 - 2;
        }
        const InkColumns solid{.left = kLeft,
                               .count = kCount,
                               .top = top.data(),
                               .bottom = bottom.data(),
                               .hiddenTop = hiddenTop.data(),
                               .hiddenBottom = hiddenBottom.data()};
        {
            QPainter painter(&plain);
            QVERIFY(paintColumns(painter, solid, kInk));
            painter.setClipRect(QRect(70, 40, 10, 10));
            QVERIFY(paintColumns(painter, solid, QColor(Qt::red)));
        }
        for (int c = 0; c < kCount; ++c)
            for (int y = 0; y < 32; ++y) {
                const int x = kLeft + c;
                if (x < 0 || x >= 64) continue;
                const auto i = static_cast<std::size_t>(c);
                const bool inked =
                    top[i] <= y && y <= bottom[i] && !(hiddenTop[i] <= y && y <= hiddenBottom[i]);
                QCOMPARE(plain.pixel(x, y), inked ? kInk.rgba() : before.pixel(x, y));
            }
    }

    // The gaps' marks: dashed lines a pixel wide down pixel columns, as a painter
    // draws them with a flat pen of that dash pattern.
    // Translucent bands laid one over another as the painter fills each in turn:
    // up to sixteen of them, over the plot's white with grid lines across it and
    // over pixels of every hue; bands that start or end together, that come and go
    // from column to column, that reach past the image, and some outside the clip.
    void laysTranslucentBandsAsThePainterFillsThem_data() {
        QTest::addColumn<int>("bands");
        QTest::addColumn<bool>("gridded");
        QTest::addColumn<unsigned>("alpha");
        QTest::addColumn<QRect>("clip");
        QTest::addColumn<int>("height");
        const QRect whole(0, 0, 64, 32), part(5, 3, 50, 25);
        QTest::newRow("one band") << 1 << true << 80u << whole << 32;
        QTest::newRow("eight bands over the grid") << 8 << true << 80u << whole << 32;
        QTest::newRow("eight bands over every hue") << 8 << false << 80u << whole << 32;
        QTest::newRow("sixteen bands, cut by the clip") << 16 << true << 80u << part << 32;
        QTest::newRow("three nearly opaque bands") << 3 << false << 250u << part << 32;
        QTest::newRow("five faint bands") << 5 << true << 7u << whole << 32;
        // Taller than the rows the image is worked through at once.
        QTest::newRow("eight bands down a tall plot")
            << 8 << true << 80u << QRect(0, 0, 64, 300) << 300;
        QTest::newRow("eight bands down a tall plot, cut by the clip")
            << 8 << true << 80u << QRect(3, 31, 50, 200) << 300;
    }

    void laysTranslucentBandsAsThePainterFillsThem() {
        QFETCH(int, bands);
        QFETCH(bool, gridded);
        QFETCH(unsigned, alpha);
        QFETCH(QRect, clip);
        QFETCH(int, height);
        constexpr int kLeft = -2, kCount = 68;  // two columns off each side of the image
        const QImage before = [&] {
            if (!gridded) return varied();
            QImage image(64, height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            for (int y = 4; y < image.height(); y += 9)
                for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(200, 200, 200));
            return image;
        }();
        std::vector<std::vector<int>> tops(static_cast<std::size_t>(bands)), bottoms(tops.size());
        std::vector<TranslucentBand> laid;
        std::srand(static_cast<unsigned>(bands * 31 + static_cast<int>(alpha)));
        for (std::size_t k = 0; k < tops.size(); ++k) {
            for (int c = 0; c < kCount; ++c) {
                // Every few columns a band jumps; between, it creeps or keeps its
                // rows, and some columns it is missing or shares an edge.
                const int jump = c % 5 == 0 ? std::rand() % (height + 8) - 5 : 0;
                const int top = c == 0 || jump != 0 ? jump : tops[k].back() + std::rand() % 3 - 1;
                const int rows = c % 11 == 3 ? -1 : std::rand() % (height * 3 / 4);
                tops[k].push_back(c % 7 == 2 ? 6 : top);
                bottoms[k].push_back(tops[k].back() + rows);
            }
            const QColor colour = QColor::fromHsv(static_cast<int>(k) * 359 / 16, 200, 200);
            laid.push_back({tops[k].data(), bottoms[k].data(), colour.rgba()});
        }
        QImage ours = before, theirs = before;
        {
            QPainter painter(&ours);
            painter.setClipRect(clip);
            QVERIFY(paintTranslucentBands(painter, kLeft, kCount, laid.data(), bands, alpha));
        }
        {
            QPainter painter(&theirs);
            painter.setClipRect(clip);
            for (std::size_t k = 0; k < laid.size(); ++k) {
                QColor colour = QColor::fromRgba(laid[k].colour);
                colour.setAlpha(static_cast<int>(alpha));
                for (int c = 0; c < kCount; ++c)
                    if (tops[k][c] <= bottoms[k][c])
                        painter.fillRect(
                            QRect(kLeft + c, tops[k][c], 1, bottoms[k][c] - tops[k][c] + 1),
                            colour);
            }
        }
        // Each blend rounds a little otherwise than the painter, and the faintest
        // most; a band missed or laid twice would be tens off.
        const int difference = largestDifference(ours, theirs);
        QVERIFY2(difference <= 1 + bands / 2, qPrintable(QString::number(difference)));
        // Outside the clip nothing changed.
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (!clip.contains(x, y)) QCOMPARE(ours.pixel(x, y), before.pixel(x, y));
    }

    void dashesAsThePainterDashes_data() {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QRect>("clip");
        const QRect whole(0, 0, 40, 30);
        QTest::newRow("a few columns") << QList<int>{3, 7, 20} << 2 << 27 << whole;
        QTest::newRow("side by side") << QList<int>{10, 11, 12} << 0 << 29 << whole;
        QTest::newRow("cut by the clip") << QList<int>{3, 7, 20} << 2 << 27 << QRect(5, 6, 20, 9);
        QTest::newRow("past the image's edges") << QList<int>{-1, 0, 39, 40} << 1 << 29 << whole;
    }
    void dashesAsThePainterDashes() {
        QFETCH(QList<int>, columns);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QRect, clip);
        constexpr int kDash = 3;
        QImage theirs = blank(QImage::Format_ARGB32_Premultiplied);
        QImage ours = theirs;
        {
            QPainter painter(&theirs);
            painter.setClipRect(clip);
            QPen pen(kInk, 1);
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern({kDash, kDash});
            painter.setPen(pen);
            // A flat line ends where its last row does.
            for (int x : columns) painter.drawLine(x, top, x, bottom + 1);
        }
        {
            QPainter painter(&ours);
            painter.setClipRect(clip);
            const std::vector<int> marked(columns.begin(), columns.end());
            QVERIFY(paintDashedColumns(painter, marked.data(), static_cast<int>(marked.size()), top,
                                       bottom, kDash, kInk));
        }
        QCOMPARE(ours, theirs);
    }

    void leavesToThePainterWhatItCannotWriteItself() {
        const QRect rect(2, 2, 10, 10);
        const int top = 2, bottom = 11;
        InkColumns column;
        column.left = 2;
        column.count = 1;
        column.top = &top;
        column.bottom = &bottom;
        const auto refuses = [&](QPainter& painter, const QColor& colour) {
            return !fillSolidRects(painter, &rect, 1, colour) &&
                   !paintColumns(painter, column, colour) &&
                   !paintDashedColumns(painter, &top, 1, top, bottom, 3, colour);
        };
        QPixmap pixmap(40, 30);
        pixmap.fill(Qt::white);
        {
            QPainter painter(&pixmap);
            QVERIFY2(refuses(painter, kInk), "a pixmap");
        }
        QImage image = blank(QImage::Format_ARGB32_Premultiplied);
        const QImage before = image;
        {
            QPainter painter(&image);
            painter.translate(0.5, 0.5);
            QVERIFY2(refuses(painter, kInk), "a shifted painter");
            painter.resetTransform();
            QVERIFY2(refuses(painter, QColor(0, 128, 128, 100)), "a translucent colour");
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            QVERIFY2(refuses(painter, kInk), "a blend");
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setClipRegion(QRegion(0, 0, 5, 5) + QRegion(20, 20, 5, 5));
            QVERIFY2(refuses(painter, kInk), "a clip of two rectangles");
        }
        QCOMPARE(image, before);
        QImage indexed(40, 30, QImage::Format_Grayscale8);
        {
            QPainter painter(&indexed);
            QVERIFY2(refuses(painter, kInk), "an image of 8-bit pixels");
        }
        QImage straight = blank(QImage::Format_ARGB32);
        {
            QPainter painter(&straight);
            QVERIFY2(!paintColumns(painter, column, kInk), "straight alpha, blended unmultiplied");
        }
    }
};

QTEST_MAIN(SolidFillTest)
#include "SolidFillTest.moc"
