// One sans-serif face everywhere, on a system whose only fonts are the ones the
// package brings: CTest runs this under a fontconfig configuration that holds
// only that package's font folder, where fontconfig maps "sans-serif" to
// Liberation Mono. The window, its menus, tooltips and boxes, Qt's file dialog
// and the texts of the two pictures must all come out in the panel's face.
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QToolTip>
#include <QtTest>

#include "Fonts.h"
#include "PanelFixture.h"

namespace {

constexpr const char* kMonospace = "Liberation Mono";

QString fileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QImage rendered(const QString& svg, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg.toUtf8());
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The columns from the first to the last one with any ink.
int inkWidth(const QImage& image) {
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? 0 : last - first + 1;
}

// A text of a picture, drawn alone with the picture's own font attributes,
// its family replaced by the one given when there is one.
QImage textImage(const QString& attributes, const QString& content, const QString& family = {}) {
    QString own = attributes;
    own.remove(QRegularExpression("\\s(x|y|text-anchor)=\"[^\"]*\""));
    if (!family.isEmpty())
        own.replace(QRegularExpression("font-family=\"[^\"]*\""), "font-family=\"" + family + '"');
    const QString svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"60\">"
        "<text x=\"10\" y=\"40\"" +
        own + ">" + content + "</text></svg>";
    return rendered(svg, {900, 60});
}

// The pictures' texts that carry their font attributes: those attributes, and the text.
QList<std::pair<QString, QString>> pictureTexts() {
    QList<std::pair<QString, QString>> texts;
    static const QRegularExpression text("<text([^>]*font-family[^>]*)>([^<]+)</text>");
    for (const char* resource : {":/assets/intro.svg", ":/assets/board.svg"})
        for (const auto& match : text.globalMatch(fileText(resource)))
            texts.append({match.captured(1), match.captured(2)});
    return texts;
}

// Every widget of a top-level one, itself included, whose font falls on another face.
QStringList widgetsInAnotherFace(QWidget* top) {
    QStringList others;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets)
        if (QFontInfo(w->font()).family() != kPanelFace)
            others << QString("%1 (%2): %3")
                          .arg(w->metaObject()->className(), w->objectName(),
                               QFontInfo(w->font()).family());
    return others;
}

}  // namespace

class FontFaceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // What a clean install does without a face named: the premise of the test.
        QCOMPARE(QFontInfo(QFont("sans-serif")).family(), QString(kMonospace));
        QApplication::setFont(applicationFont());  // as the program's entry sets it
    }

    void theApplicationsFontIsThePanelsFace() {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QString(kPanelFace));
        QVERIFY(!QFontInfo(QApplication::font()).fixedPitch());
        QCOMPARE(QFontInfo(QToolTip::font()).family(), QString(kPanelFace));
        QMenu menu;
        menu.addAction("Exportar…");
        QCOMPARE(QFontInfo(menu.font()).family(), QString(kPanelFace));
        for (bool bold : {false, true})
            QCOMPARE(QFontInfo(panelFont(13, bold)).family(), QString(kPanelFace));
    }

    void theWindowAndItsDialogsUseIt() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList others = widgetsInAnotherFace(&w);
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));

        QMessageBox box(QMessageBox::Critical, "Rqt7100-panel", "Communication error 13.",
                        QMessageBox::Ok, &w);
        box.show();
        others = widgetsInAnotherFace(&box);
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));

        // Qt's own dialog, as the panel shows it where the desktop offers none.
        QFileDialog dialog(&w, "Gravar leituras", QDir::tempPath(), "Dados CSV (*.csv)");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        others = widgetsInAnotherFace(&dialog);
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
    }

    // Each picture names the panel's face and no other.
    void thePicturesNameThePanelsFace_data() {
        QTest::addColumn<QString>("resource");
        QTest::newRow("introduction") << ":/assets/intro.svg";
        QTest::newRow("board") << ":/assets/board.svg";
    }

    void thePicturesNameThePanelsFace() {
        QFETCH(QString, resource);
        const QString svg = fileText(resource);
        QVERIFY(!svg.isEmpty());
        QStringList families;
        static const QRegularExpression family("font-family=\"([^\"]*)\"");
        for (const auto& match : family.globalMatch(svg)) families << match.captured(1);
        QVERIFY(!families.isEmpty());
        families.removeDuplicates();
        QCOMPARE(families, QStringList{kPanelFace});
    }

    // Each text of the pictures comes out in the panel's face, not the monospaced one.
    void thePicturesTextsAreDrawnInIt_data() {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("content");
        for (const auto& [attributes, content] : pictureTexts())
            QTest::newRow(qPrintable(content)) << attributes << content;
    }

    void thePicturesTextsAreDrawnInIt() {
        QFETCH(QString, attributes);
        QFETCH(QString, content);
        const QImage asDrawn = textImage(attributes, content);
        QVERIFY(inkWidth(asDrawn) > 0);
        QVERIFY(asDrawn == textImage(attributes, content, kPanelFace));
        QVERIFY(asDrawn != textImage(attributes, content, kMonospace));
    }

    // Together the pictures' texts are far narrower than set monospaced, as a
    // proportional face sets Portuguese words.
    void thePicturesTextsAreNarrowerThanMonospaced() {
        int asDrawn = 0, monospaced = 0;
        for (const auto& [attributes, content] : pictureTexts()) {
            asDrawn += inkWidth(textImage(attributes, content));
            monospaced += inkWidth(textImage(attributes, content, kMonospace));
        }
        QVERIFY2(asDrawn < 0.9 * monospaced,
                 qPrintable(QString("%1 px against %2 monospaced").arg(asDrawn).arg(monospaced)));
    }

    // The whole picture as the window shows it, against the same picture with
    // the generic family it used to name: that one came out monospaced.
    void theIntroductionIsNotDrawnAsWithTheGenericFamily() {
        const QString svg = fileText(":/assets/intro.svg");
        QString generic = svg;
        generic.replace(QString("font-family=\"%1\"").arg(kPanelFace),
                        "font-family=\"sans-serif\"");
        QVERIFY(rendered(svg, {740, 332}) != rendered(generic, {740, 332}));
    }
};

QTEST_MAIN(FontFaceTest)
#include "FontFaceTest.moc"
