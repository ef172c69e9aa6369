// Every text fits its control: for each label, check box, radio button, button,
// group box title, tab and section of a table's header, in every state whose
// caption differs, the room the style leaves for the text holds the text.
// Labels, tabs, group titles and header sections are measured by their size
// hints; for buttons, check boxes and radio buttons the text is measured against
// the style's contents rectangle, because their hints add the style's least
// button size and focus margins, which the window's fixed pixel layout does not
// give and a text does not need. CTest runs it once for each language and each
// set of fonts (a clean install may have DejaVu Sans alone); RQT_EXPECTED_FONT
// names the face the window's font must fall on.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "Fonts.h"
#include "Language.h"
#include "MeasureCursors.h"
#include "PanelFixture.h"
#include "SensorChart.h"
#include "ServoGroup.h"

namespace {

// The size a tab asks for is the tab bar's to know; its member is reached
// through a pointer to it, taken where it is accessible.
struct TabSizes : QTabBar {
    static constexpr auto hint = &TabSizes::tabSizeHint;
};
// The same for the size a header's section asks for.
struct SectionSizes : QHeaderView {
    static constexpr auto hint = &SectionSizes::sectionSizeFromContents;
};

void addRow(const QString& name, QSize wanted, QSize given) {
    QTest::newRow(qPrintable(name)) << wanted << given;
}

// The text's size, as the control draws it with its mnemonic underlined.
QSize textSize(const QWidget* w, const QString& text) {
    return w->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The room the style leaves for a button's text inside its frame, or beside the
// indicator of a check box or a radio button.
QSize textRoom(QAbstractButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    QStyle* style = b->style();
    if (qobject_cast<QCheckBox*>(b))
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, b).size();
    if (qobject_cast<QRadioButton*>(b))
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, b).size();
    if (qobject_cast<QPushButton*>(b))
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, b).size();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    return b->size() - QSize(2 * frame, 2 * frame);
}

// A row for every control with a text, as the window shows it now.
void addControls(TFormMain& w, const QString& state) {
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const QString name = c->objectName() + state;
        if (auto* label = qobject_cast<QLabel*>(c); label && label->pixmap().isNull()) {
            if (!label->text().isEmpty()) addRow(name, label->sizeHint(), label->size());
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            if (!button->text().isEmpty())
                addRow(name, textSize(button, button->text()), textRoom(button));
        } else if (auto* box = qobject_cast<QGroupBox*>(c)) {
            // Without a layout, the group's least size is its title's.
            addRow(name, box->minimumSizeHint(), box->size());
        } else if (auto* tabs = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < tabs->count(); ++i)
                addRow(QString("tab %1").arg(i) + state, (tabs->*TabSizes::hint)(i),
                       tabs->tabRect(i).size());
        } else if (auto* header = qobject_cast<QHeaderView*>(c); header && header->isVisible()) {
            for (int i = 0; i < header->count(); ++i)
                addRow(header->parentWidget()->objectName() + QString(" header %1").arg(i) + state,
                       (header->*SectionSizes::hint)(i),
                       QSize(header->sectionSize(i), header->height()));
        }
    }
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(installLanguage(*qApp, chosenLanguage(QCoreApplication::arguments())));
        const QString face = qEnvironmentVariable("RQT_EXPECTED_FONT");
        for (bool bold : {false, true}) QCOMPARE(QFontInfo(panelFont(11, bold)).family(), face);
        panel_ = std::make_unique<PanelFixture>(std::vector<std::string>{});
        panel_->stopTimers();
        panel_->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel_->window()));
    }
    void cleanupTestCase() { panel_.reset(); }

    void textFitsItsControl_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("given");
        TFormMain& w = panel_->window();
        // Each page once shown, so that every control has its laid-out size.
        for (int page = 0; page < w.PageControlDemo->count(); ++page) {
            w.PageControlDemo->setCurrentIndex(page);
            QCoreApplication::processEvents();
        }
        addControls(w, "");
        w.ButtonSensoresPausar->click();
        for (ServoGroup* group : w.GroupBoxServo) group->toggle()->click();
        // The measuring table with its headers, as the chart's menu shows it.
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        w.ChartSensores->findChild<MeasureCursors*>()->actions()[3]->trigger();
        QCoreApplication::processEvents();
        addControls(w, " (switched on)");
    }
    void textFitsItsControl() {
        QFETCH(QSize, wanted);
        QFETCH(QSize, given);
        QVERIFY2(wanted.width() <= given.width() && wanted.height() <= given.height(),
                 qPrintable(QString("wants %1x%2, has %3x%4")
                                .arg(wanted.width())
                                .arg(wanted.height())
                                .arg(given.width())
                                .arg(given.height())));
    }

  private:
    std::unique_ptr<PanelFixture> panel_;
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
