// What the panel says and writes beyond its controls, in the window's language:
// Qt's own boxes, the exported readings and the files' suggested names, the
// virtual kit's entry, the link's failure and a failed export. CTest runs it
// once for each system language it sets (LANGUAGE or LANG);
// RQT_EXPECTED_LANGUAGE names the language that run ends in.
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "ExpectedLanguage.h"
#include "PanelFixture.h"
#include "SaveFileChooser.h"
#include "ShownToolTip.h"

namespace {

// The first line of the readings exported from a window without polls.
QString exportedHeader(TFormMain& w, SaveFileRequest& request) {
    QTemporaryDir folder;
    const QString path = folder.filePath("readings.csv");
    setSaveFileChooser([&](QWidget*, const SaveFileRequest& r) {
        request = r;
        return path;
    });
    w.ExportarDadosClick();
    setSaveFileChooser({});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

}  // namespace

class LanguageMessagesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCOMPARE(chosenLanguage(QCoreApplication::arguments()), expectedLanguage());
        QVERIFY(installLanguage(*qApp, expectedLanguage()));
    }

    void qtBoxesSpeakTheLanguage() {
        const bool english = expectedLanguage() == en;
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(withoutMnemonic(box.button(QMessageBox::Cancel)->text()),
                 english ? "Cancel" : "Cancelar");
        QCOMPARE(withoutMnemonic(box.button(QMessageBox::Yes)->text()), english ? "Yes" : "Sim");
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QStringList captions;
        for (QAbstractButton* b : buttons->buttons()) captions << withoutMnemonic(b->text());
        QVERIFY2(captions.contains(english ? "Save" : "Salvar"), qPrintable(captions.join('|')));
    }

    void exportFollowsTheLanguage() {
        const bool english = expectedLanguage() == en;
        PanelFixture panel({});
        SaveFileRequest request;
        QCOMPARE(exportedHeader(panel.window(), request),
                 english ? "sample,time_s,channel0,channel1,channel2,channel3,channel4,channel5,"
                           "channel6,channel7"
                         : "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;"
                           "canal7");
        QCOMPARE(request.caption, english ? "Export data" : "Exportar dados");
        QCOMPARE(request.suggestedName, english ? "sensor-readings.csv" : "leituras-sensores.csv");
    }

    // The virtual kit's entry reads in the window's language, and is opened by
    // the name it always had.
    void virtualKitEntryInTheLanguage() {
        const bool english = expectedLanguage() == en;
        PanelFixture panel({"/dev/rqt7100-test-usb0"}, {}, {"Kit virtual"});
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->entries(),
                 (QStringList{"/dev/rqt7100-test-usb0", english ? "Virtual kit" : "Kit virtual"}));
        QCOMPARE(w.ComboBoxSerial->ports(), (QStringList{"/dev/rqt7100-test-usb0", "Kit virtual"}));
        w.ComboBoxSerial->setCurrentIndex(1);
        panel.port().log.clear();
        emit w.ComboBoxSerial->activated(1);  // as the user's pick; no such device here
        QVERIFY(!panel.port().log.empty());
        QCOMPARE(panel.port().log.back(), std::string("open Kit virtual"));
    }

    // The recording's and the export's suggested names in the window's
    // language, the Portuguese ones as they always were.
    void suggestedNamesInTheLanguage() {
        const bool english = expectedLanguage() == en;
        PanelFixture panel({});
        TFormMain& w = panel.window();
        SaveFileRequest request;
        setSaveFileChooser([&](QWidget*, const SaveFileRequest& r) {
            request = r;
            return QString();
        });
        w.ButtonSensoresGravar->click();
        const QString recording = request.suggestedName;
        w.ActionExportarDados->trigger();
        setSaveFileChooser({});
        const QRegularExpression stamped(
            QString("^%1-\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.csv$")
                .arg(english ? "readings" : "leituras"));
        QVERIFY2(stamped.match(recording).hasMatch(), qPrintable(recording));
        QCOMPARE(request.suggestedName, english ? "sensor-readings.csv" : "leituras-sensores.csv");
        QCOMPARE(w.ButtonSensoresGravar->isChecked(), false);
    }

    // The link's tooltip after a failed open: its own words in the window's
    // language around the failure as the system's facility told it.
    void connectionFailureTooltipInTheLanguage() {
        const bool english = expectedLanguage() == en;
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.ComboBoxSerial->addPort("/dev/rqt7100-test-missing", "/dev/rqt7100-test-missing");
        w.ComboBoxSerial->setCurrentIndex(0);
        emit w.ComboBoxSerial->activated(0);
        QCOMPARE(panel.boxes().size(), std::size_t{1});
        const QString failure = panel.boxes().front().text;  // the message, a full stop added
        const QString tip = shownToolTip(w.LabelConnected->toolTip());
        QCOMPARE(tip.section('\n', 0, 0),
                 english ? "Last connection failure with /dev/rqt7100-test-missing:"
                         : "Última falha de conexão com /dev/rqt7100-test-missing:");
        QCOMPARE(tip.section('\n', 1, 1) + '.', failure);
        QVERIFY2(failure.startsWith("Communication error "), qPrintable(failure));
    }

    void failedExportSaysWhyInTheLanguage() {
        PanelFixture panel({});
        setSaveFileChooser([](QWidget*, const SaveFileRequest&) {
            return QString("/nonexistent-rqt7100-folder/readings.csv");
        });
        panel.window().ActionExportarDados->trigger();
        setSaveFileChooser({});
        QCOMPARE(panel.boxes().size(), std::size_t{1});
        const QString text = panel.boxes().front().text;
        QVERIFY2(text.startsWith(expectedLanguage() == en ? "Could not write \""
                                                          : "Não foi possível gravar \""),
                 qPrintable(text));
    }
};

QTEST_MAIN(LanguageMessagesTest)
#include "LanguageMessagesTest.moc"
