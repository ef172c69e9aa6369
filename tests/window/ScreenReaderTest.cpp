// What a screen reader is told of the window, through Qt's accessibility
// interfaces as AT-SPI reads them: every control named, the input lamps as
// read-only check boxes with their state, the chart with what it shows, the
// pictures with what they picture.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "LampPanel.h"
#include "PanelFixture.h"
#include "SensorChart.h"

namespace {

QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QString text(QObject* o, QAccessible::Text t) {
    return accessible(o)->text(t);
}

// The roles of what a user works or reads on its own: each needs a name.
bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::ScrollBar:
        case QAccessible::Slider:
        case QAccessible::EditableText:
        case QAccessible::PageTabList:
        case QAccessible::PageTab:
        case QAccessible::Graphic:
        case QAccessible::Chart:
        case QAccessible::Indicator:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::Grouping:
            return true;
        default:
            return false;
    }
}

// Every control under the interface that a screen reader would find unnamed;
// returns how many controls it found.
int collectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed) {
    if (!node || node->state().invisible) return 0;
    const QString here = path + '/' + QString::number(node->role(), 16);
    const bool control = isControl(node->role());
    if (control && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << here + " (" + (node->object() ? node->object()->objectName() : QString()) + ")";
    int found = control ? 1 : 0;
    for (int i = 0; i < node->childCount(); ++i)
        found += collectUnnamed(node->child(i), here, unnamed);
    return found;
}

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
  private slots:
    void everyControlOfEveryPageIsNamed() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The selector, the tab list and its four tabs, then each page's own: the
        // picture; the photo and the legend; the chart, 8 check boxes, the mode's
        // 2 radio buttons, the width's edit and up-down (3 parts), 3 buttons, the
        // axes' menu, "Faixas" and "Marcar" beside the tabs; the 2 digital groups,
        // 16 lamps, 6 servo groups, each with its 4 controls, and the readouts' switch.
        const int controls[] = {6 + 1, 6 + 2, 6 + 1 + 8 + 2 + 4 + 3 + 1 + 1 + 1,
                                6 + 2 + 16 + 6 * 5 + 1};
        for (int page = 0; page < w.PageControlDemo->count(); ++page) {
            w.PageControlDemo->setCurrentIndex(page);
            QStringList unnamed;
            const int found = collectUnnamed(accessible(&w), "FormMain", unnamed);
            QCOMPARE(found, controls[page]);  // the walk reached every control
            QVERIFY2(unnamed.isEmpty(),
                     qPrintable(QString("page %1: %2").arg(page).arg(unnamed.join(", "))));
        }
    }

    // An input lamp reads as a check box the user cannot change, its state told
    // in the window's language: "Entrada digital 3, ligada".
    void anInputLampIsAReadOnlyIndicatorWithItsState() {
        PanelFixture panel({});
        panel.stopTimers();
        LampPanel* input = panel.window().PanelEntradaDigitalILed[3];
        QAccessibleInterface* lamp = accessible(input);
        QCOMPARE(lamp->role(), QAccessible::CheckBox);  // Qt gives AT-SPI no indicator role
        QVERIFY(lamp->state().readOnly);
        QVERIFY(lamp->state().checkable);
        QAccessibleActionInterface* actions = lamp->actionInterface();
        QVERIFY(!actions ||
                !actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        QCOMPARE(text(input, QAccessible::Name), QString("Entrada digital 3"));
        QCOMPARE(text(input, QAccessible::Description), QString("desligada"));
        QVERIFY(!lamp->state().checked);
        input->setLit(true);
        QCOMPARE(text(input, QAccessible::Description), QString("ligada"));
        QVERIFY(lamp->state().checked);

        LampPanel* output = panel.window().PanelSaidaDigitalILed[3];
        QVERIFY(!accessible(output)->state().readOnly);
        QCOMPARE(text(output, QAccessible::Description), QString("desligada"));
    }

    // The chart tells its mode, the samples in view and the newest value of each
    // shown channel, as they are when asked.
    void theChartDescribesWhatItShows() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        SensorChart* chart = w.ChartSensores;
        QCOMPARE(accessible(chart)->role(), QAccessible::Chart);
        QCOMPARE(text(chart, QAccessible::Name), QString("Gráfico dos sensores"));
        QString description = text(chart, QAccessible::Description);
        QVERIFY2(description.startsWith("Modo: Janela; amostras 0 a 25 à vista; sem leituras"),
                 qPrintable(description));

        for (int poll = 0; poll < 3; ++poll)
            for (int c = 0; c < kSensorChannels; ++c) chart->appendReading(c, 100 * c + poll);
        chart->setBottomMinimum(0);
        chart->setBottomMaximum(12);
        w.CheckBoxSensor[5]->click();  // hidden: not told
        w.RadioButtonSensorContinuo->setChecked(true);
        w.ButtonSensoresPausar->click();
        description = text(chart, QAccessible::Description);
        QCOMPARE(description, QString("Modo: Contínuo; amostras 0 a 12 à vista; em pausa; "
                                      "últimos valores: canal 0: 2, canal 1: 102, canal 2: 202, "
                                      "canal 3: 302, canal 4: 402, canal 6: 602, canal 7: 702."));
    }

    // The pictures of pages 0 and 1 are images with a name and a short description.
    void thePicturesAreNamedAndDescribed() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        for (QLabel* picture : {w.ImageIntro, w.ImageIntroducao}) {
            QCOMPARE(accessible(picture)->role(), QAccessible::Graphic);
            QVERIFY(!text(picture, QAccessible::Name).isEmpty());
            QVERIFY(!text(picture, QAccessible::Description).isEmpty());
        }
        QCOMPARE(text(w.ImageIntro, QAccessible::Name), QString("Mecatrônica e Robótica"));
        QCOMPARE(text(w.PageControlDemo, QAccessible::Name), QString("Páginas"));
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
