// The sensor chart's exports: the readings as CSV, in each dialect, cancelled or
// refused, and the picture in each format with its legend.
#include <unistd.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ReadingsCsv.h"
#include "ReadingsExport.h"
#include "SaveFileChooser.h"
#include "SensorPageWindow.h"
#include "ShownToolTip.h"

namespace {

using Cells = QList<QStringList>;

Cells cellsOf(QByteArray text, char separator = ';') {
    Cells cells;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty()) cells.append(QString::fromUtf8(line).split(separator));
    return cells;
}

Cells readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return cellsOf(file.readAll());
}

// The small history of the export tests: a short reply in the middle, a time
// past 50 days (beyond 32 bits of milliseconds), and channel 5 hidden.
[[nodiscard]] bool knownHistory(SensorPageWindow& p) {
    p.times = {0, 1250, std::uint64_t(50) * 86400000 + 61234};
    if (!p.poll({10, 20, 30, 1, 50, 60, 70, 0}) || !p.poll({11, 21, 31}) ||
        !p.poll({12, 22, 32, 0, 52, 62, 72, 1}))
        return false;
    p.w.CheckBoxSensor[5]->click();
    return true;
}

// Each channel's k-th reading is on line k: after the short reply, channels 3
// to 7 have no third reading.
const Cells kKnownCells = {
    {"amostra", "tempo_s", "canal0", "canal1", "canal2", "canal3", "canal4", "canal5", "canal6",
     "canal7"},
    {"0", "0,000", "10", "20", "30", "1", "50", "60", "70", "0"},
    {"1", "1,250", "11", "21", "31", "0", "52", "62", "72", "1"},
    {"2", "4320061,234", "12", "22", "32", "", "", "", "", ""},
};

// The chart's picture saved through "Salvar imagem…" as name in a folder of its
// own, read back; empty where a box came up or no file was written.
QByteArray savedImage(SensorPageWindow& p, const QString& name) {
    QTemporaryDir dir;
    p.saveTo(dir.filePath(name));
    p.w.ActionSalvarImagem->trigger();
    QFile file(dir.filePath(name));
    if (!p.fixture.boxes().empty() || !file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Presses a progress dialog's "Cancelar" once the dialog shows, as a user would.
class CancelWhenShown : public QObject {
  public:
    CancelWhenShown() { qApp->installEventFilter(this); }
    bool pressed = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show) return false;
        auto* button = dialog->findChild<QPushButton*>();
        if (button && button->text() == "Cancelar")
            QTimer::singleShot(0, button, [this, button] {
                pressed = true;
                button->click();
            });
        return false;
    }
};

// The same cells as English spreadsheets read them: English column names and a
// decimal point.
const Cells kKnownCellsInEnglish = {
    {"sample", "time_s", "channel0", "channel1", "channel2", "channel3", "channel4", "channel5",
     "channel6", "channel7"},
    {"0", "0.000", "10", "20", "30", "1", "50", "60", "70", "0"},
    {"1", "1.250", "11", "21", "31", "0", "52", "62", "72", "1"},
    {"2", "4320061.234", "12", "22", "32", "", "", "", "", ""},
};

// A folder where nothing can be written, for root too.
QString unwritableFolder(const QTemporaryDir& dir) {
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    return access(dir.path().toLocal8Bit().constData(), W_OK) == 0 ? QString("/sys") : dir.path();
}

}  // namespace
class ChartExportTest : public QObject {
    Q_OBJECT
  private slots:
    void readingsExportCellByCell() {
        SensorPageWindow p;
        QVERIFY(knownHistory(p));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writeReadingsCsv(buffer, p.chart.sensorHistory()));
        QCOMPARE(cellsOf(buffer.data()), kKnownCells);

        // The same through the menu, into a file.
        QTemporaryDir dir;
        const QString path = dir.filePath("leituras.csv");
        p.saveTo(path);
        p.w.ActionExportarDados->trigger();
        QCOMPARE(readFile(path), kKnownCells);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"leituras.csv"});
        QVERIFY(p.fixture.boxes().empty());
        const QList<QAction*> actions = p.w.MenuSensoresExportar->actions();
        QCOMPARE(actions.size(), 8);
        QCOMPARE(actions.mid(0, 2),
                 (QList<QAction*>{p.w.ActionExportarDados, p.w.ActionSalvarImagem}));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(actions.mid(3, 3),
                 (QList<QAction*>{p.w.ActionAbrirGravacao, p.w.ActionApresentacao,
                                  p.w.ActionPerfilSensores}));
        QVERIFY(actions[6]->isSeparator());
        QCOMPARE(actions[7]->objectName(), QString("ActionSobre"));
        QCOMPARE(p.w.ButtonSensoresExportar->menu(), p.w.MenuSensoresExportar);
    }

    void exportedTimesAreCutToMilliseconds_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("cell");
        QTest::newRow("start") << qint64(0) << "0,000";
        QTest::newRow("just under a second") << qint64(999) << "0,999";
        QTest::newRow("half a second") << qint64(1500) << "1,500";
        QTest::newRow("past the half") << qint64(1750) << "1,750";
        QTest::newRow("the minute's last") << qint64(59999) << "59,999";
        QTest::newRow("past 50 days") << qint64(50) * 86400000 + 61789 << "4320061,789";
    }
    void exportedTimesAreCutToMilliseconds() {
        QFETCH(qint64, ms);
        QFETCH(QString, cell);
        SensorHistory record;
        record.append(0, 7, static_cast<std::uint64_t>(ms));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writeReadingsCsv(buffer, record));
        QCOMPARE(cellsOf(buffer.data()).value(1).value(1), cell);
    }

    void aCancelledExportLeavesTheFileThatWasThere() {
        SensorPageWindow p;
        // More lines than two steps of the progress: the press is seen at the second.
        for (int k = 0; k < 40000; ++k)
            for (int c = 0; c < kSensorChannels; ++c) p.chart.appendReading(c, k % 1000);
        QTemporaryDir dir;
        const QString path = dir.filePath("leituras.csv");
        const QByteArray older = "amostra;tempo_s\n0;0,000\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(older), older.size());
        }
        p.saveTo(path);
        setExportProgressDelay(0);  // the progress, and its "Cancelar", from the first lines
        CancelWhenShown user;
        p.w.ActionExportarDados->trigger();
        QVERIFY(user.pressed);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), older);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"leituras.csv"});
        QVERIFY(p.fixture.boxes().empty());
    }

    void readingsExportInEachDialect_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Portuguese") << false;
        QTest::newRow("English") << true;
    }
    void readingsExportInEachDialect() {
        QFETCH(bool, english);
        SensorPageWindow p;
        QVERIFY(knownHistory(p));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const CsvDialect& dialect = english ? kEnglishCsv : kPortugueseCsv;
        QVERIFY(writeReadingsCsv(buffer, p.chart.sensorHistory(), {}, dialect));
        QCOMPARE(cellsOf(buffer.data(), dialect.separator),
                 english ? kKnownCellsInEnglish : kKnownCells);
        QCOMPARE(&csvDialectFor(QLocale(english ? "en_GB" : "pt_PT")), &dialect);
    }

    void aCancelledDialogWritesNothing() {
        SensorPageWindow p;
        QVERIFY(knownHistory(p));
        p.saveTo(QString());
        p.w.ActionExportarDados->trigger();
        p.w.ActionSalvarImagem->trigger();
        QVERIFY(p.fixture.boxes().empty());
    }

    void exportIntoAReadOnlyFolderShowsTheReasonAndLeavesNothing() {
        SensorPageWindow p;
        QVERIFY(knownHistory(p));
        QTemporaryDir dir;
        const QString folder = unwritableFolder(dir);
        for (const char* name : {"leituras.csv", "grafico.png"}) {
            const QString path = QDir(folder).filePath(name);
            p.saveTo(path);
            (QString(name).endsWith(".csv") ? p.w.ActionExportarDados : p.w.ActionSalvarImagem)
                ->trigger();
            QVERIFY(!QFile::exists(path));
        }
        QCOMPARE(p.fixture.boxes().size(), std::size_t(2));
        for (const auto& box : p.fixture.boxes()) {
            QVERIFY2(box.text.contains(folder), qPrintable(box.text));
            QVERIFY2(box.text.contains("Permission denied"), qPrintable(box.text));
        }
        if (folder == dir.path())
            QVERIFY(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The panel goes on, its chart whole.
        QVERIFY(p.poll({1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(p.chart.pointCount(0), std::size_t(4));
    }

    // The picture carries what tells its lines apart: beside the chart, the colour
    // and name of each shown channel, and the ranges of both axes.
    void imageCarriesALegendOfTheShownChannelsAndTheRanges_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << "grafico.png";
        QTest::newRow("PDF") << "grafico.pdf";
        QTest::newRow("SVG") << "grafico.svg";
    }
    void imageCarriesALegendOfTheShownChannelsAndTheRanges() {
        QFETCH(QString, name);
        SensorPageWindow p;
        QVERIFY(p.history(100));         // window mode, width 100: samples 0 to 109
        p.w.CheckBoxSensor[7]->click();  // teal, a colour no grey of the text can take
        const QByteArray bytes = savedImage(p, name);
        QVERIFY(!bytes.isEmpty());
        if (name.endsWith(".svg")) {
            for (const char* text :
                 {"00 - Anl", "03 - Digital", "06 - Anl", "Amostras: 0 a 109", "Valores: 0 a 1023"})
                QVERIFY2(bytes.contains(text), text);
            QVERIFY(!bytes.contains("07 - Digital"));
        }
        if (name.endsWith(".pdf")) {  // the text is in glyphs; the page has room for it
            const auto box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                                 .match(QString::fromLatin1(bytes));
            QVERIFY(box.hasMatch());
            QVERIFY(box.captured(1).toDouble() > p.chart.width() + 100);
        }
        if (name.endsWith(".png")) {
            const QImage image = QImage::fromData(bytes);
            QVERIFY(image.width() > p.chart.width() + 100);
            QCOMPARE(image.height(), p.chart.height());
            for (int c = 0; c < kSensorChannels; ++c) {
                int square = 0;  // pixels of the channel's colour beside the chart
                for (int y = 0; y < image.height(); ++y)
                    for (int x = p.chart.width(); x < image.width(); ++x)
                        square += image.pixel(x, y) == SensorChart::seriesColor(c).rgb();
                if (c == 7)
                    QCOMPARE(square, 0);
                else
                    QVERIFY2(square >= 100,
                             qPrintable(QString("channel %1: %2").arg(c).arg(square)));
            }
        }
    }

    // The next dialog opens in the folder of the last save, with its type; the
    // export button tells where the file went.
    void aSaveIsRememberedAndShown() {
        SensorPageWindow p;
        QVERIFY(p.history(10));
        QTemporaryDir dir;
        // A name that looks like markup shows as written.
        const QString path = dir.filePath("<b>relatorio&amp;.pdf");
        SaveFileRequest asked;
        setSaveFileChooser([&](QWidget*, const SaveFileRequest& request) {
            asked = request;
            return path;
        });
        p.w.ActionSalvarImagem->trigger();
        QVERIFY(QFile::exists(path));
        const SaveFileStart next = saveFileStart(asked);
        QCOMPARE(QDir(next.folder), QDir(dir.path()));
        QVERIFY2(next.filter.contains("*.pdf"), qPrintable(next.filter));
        const QString shown = shownToolTip(p.w.ButtonSensoresExportar->toolTip());
        QVERIFY2(shown.contains(QDir::toNativeSeparators(path)), qPrintable(shown));
        // The readings' dialog opens in the same folder, with its own type.
        setSaveFileChooser([&](QWidget*, const SaveFileRequest& request) {
            asked = request;
            return QString();
        });
        p.w.ActionExportarDados->trigger();
        QCOMPARE(QDir(saveFileStart(asked).folder), QDir(dir.path()));
        QVERIFY(saveFileStart(asked).filter.contains("*.csv"));
    }

    void imageIsSavedInTheFormatOfItsName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("PNG") << "grafico.png" << QByteArray("\x89PNG");
        QTest::newRow("PDF") << "grafico.pdf" << QByteArray("%PDF");
        QTest::newRow("SVG") << "grafico.svg" << QByteArray("<?xml");
    }
    void imageIsSavedInTheFormatOfItsName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        SensorPageWindow p;
        QVERIFY(p.history(100));
        const QByteArray bytes = savedImage(p, name);
        QVERIFY(bytes.startsWith(start));
        if (name.endsWith(".png")) {
            const QImage image = QImage::fromData(bytes);
            QVERIFY(image.width() >= p.chart.width() && image.height() >= p.chart.height());
            // The picture holds the chart's lines, not a blank page.
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    red += image.pixel(x, y) == SensorChart::seriesColor(7).rgb();
            QVERIFY(red > 100);
        }
        if (name.endsWith(".svg")) QVERIFY(bytes.contains("<svg"));
        // The vector formats hold the drawing: an empty page takes about 1 kB.
        if (!name.endsWith(".png"))
            QVERIFY2(bytes.size() > 5000, qPrintable(QString::number(bytes.size())));
    }
};

QTEST_MAIN(ChartExportTest)
#include "ChartExportTest.moc"
