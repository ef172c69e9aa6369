// Rectangles written straight into an image's pixels against the same
// rectangles filled by QPainter, and the painters it leaves to QPainter.
#include <QPixmap>
#include <QtTest>
#include <vector>

#include "SolidFill.h"

// Lets std::vector<QRect> be a QTest data column.
Q_DECLARE_METATYPE(std::vector<QRect>)

namespace {

// An opaque colour, so the direct write and QPainter should give the same pixels.
const QColor kInk(0, 128, 128);

// A white 40×30 image, so every pixel that gets filled stands out.
QImage blank(QImage::Format format) {
    QImage image(40, 30, format);
    image.fill(Qt::white);
    return image;
}

// The reference result: QPainter with no pen and a solid brush draws each rectangle under the same
// clip. QImage equality then compares every pixel.
QImage byPainter(QImage image, const std::vector<QRect>& rects, const QRect& clip) {
    QPainter painter(&image);
    painter.setClipRect(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawRects(rects.data(), static_cast<int>(rects.size()));
    return image;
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
        // Bar w sits at x 6w, y w, is w wide and 20 − w high. For example w = 6 gives (36, 6, 6,
        // 14), which reaches x 41 and is cut at the image's right edge at 40.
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
        // A clip that runs past the image, so the fill has to stop at both the clip and the image.
        QTest::newRow("a clip off the image")
            << std::vector<QRect>{{0, 0, 40, 30}} << QRect(30, 20, 30, 30)
            << QImage::Format_ARGB32_Premultiplied;
        // Zero-width and zero-height rectangles must leave every pixel white.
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
            // fillSolidRects must return true here, meaning it wrote the pixels itself, for every
            // row of data.
            QVERIFY(fillSolidRects(painter, rects.data(), static_cast<int>(rects.size()), kInk));
        }
        QCOMPARE(ours, byPainter(blank(format), rects, clip));
    }

    // Each case must return false, which leaves the drawing to QPainter. The image compare at the
    // end shows that a refusal writes nothing.
    void leavesToThePainterWhatItCannotWriteItself() {
        const QRect rect(2, 2, 10, 10);
        const auto refuses = [&](QPainter& painter, const QColor& colour) {
            return !fillSolidRects(painter, &rect, 1, colour);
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
            // A half-pixel shift does not land on whole pixels, so it must be refused.
            // resetTransform restores the plain mapping for the later cases.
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
        // An 8-bit grayscale image, a pixel format the direct write must refuse.
        QImage indexed(40, 30, QImage::Format_Grayscale8);
        {
            QPainter painter(&indexed);
            QVERIFY2(refuses(painter, kInk), "an image of 8-bit pixels");
        }
    }
};

QTEST_MAIN(SolidFillTest)
#include "SolidFillTest.moc"
