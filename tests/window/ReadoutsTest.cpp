// The live readouts below the sensor chart: the newest sample of each shown
// channel as the profile names, calibrates and units it, the reading itself
// without one; hidden channels; a poll that repaints the digits and lays out
// nothing; and the room the page needs before the row shows.
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QtTest>

#include "ChannelReadout.h"
#include "ChartWithReadouts.h"
#include "ReadoutPanel.h"
#include "SensorPagePanel.h"

namespace {

// The window large enough for the row, on its sensor page.
struct ReadoutsWindow : SensorPagePanel {
    ReadoutsWindow() {
        w.resize(1000, 560);
        w.show();
        QCoreApplication::processEvents();
    }
    ~ReadoutsWindow() { QLocale::setDefault(QLocale::c()); }
    ChannelReadout& readout(int channel) { return *w.PanelSensoresLeituras->readout(channel); }
    // Eight readings, the given one at channel and 0 elsewhere.
    static std::vector<std::uint16_t> with(int channel, std::uint16_t reading) {
        std::vector<std::uint16_t> r(kSensorChannels, 0);
        r[static_cast<std::size_t>(channel)] = reading;
        return r;
    }
};

// Counts the new layouts asked of the widgets it watches.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

ChannelProfile named(std::string name, std::string unit, std::optional<Calibration> calibration,
                     int decimals) {
    ChannelProfile p;
    p.name = std::move(name);
    p.unit = std::move(unit);
    p.calibration = calibration;
    p.decimals = decimals;
    return p;
}

}  // namespace

Q_DECLARE_METATYPE(ChannelProfile)

class ReadoutsTest : public QObject {
    Q_OBJECT
  private slots:
    void aReadoutShowsTheNewestSample_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("channel");
        QTest::addColumn<ChannelProfile>("profile");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        const ChannelProfile none;
        QTest::newRow("no profile: the caption and the reading")
            << "pt" << 0 << none << 412 << "00 - Anlógico"
            << "412"
            << "";
        QTest::newRow("no profile, digital 1: one, not its height")
            << "pt" << 3 << none << 1 << "03 - Digital"
            << "1"
            << "";
        QTest::newRow("a reading above the kit's range, as it came")
            << "pt" << 6 << none << 4000 << "06 - Anlógico"
            << "4000"
            << "";
        QTest::newRow("two points, a decimal comma in Portuguese")
            << "pt" << 1 << named("Temperatura", "°C", Calibration::fromPoints(0, -10, 1000, 90), 1)
            << 334 << "Temperatura"
            << "23,4"
            << "°C";
        QTest::newRow("two points, a decimal point in English")
            << "en" << 1 << named("Temperatura", "°C", Calibration::fromPoints(0, -10, 1000, 90), 1)
            << 334 << "Temperatura"
            << "23.4"
            << "°C";
        QTest::newRow("negative slope at 1023, two decimals")
            << "en" << 5 << named("Nível", "cm", Calibration{-0.5, 500}, 2) << 1023 << "Nível"
            << "-11.50"
            << "cm";
        QTest::newRow("thousands without a group separator")
            << "pt" << 2 << named("Luz", "lx", Calibration{10, 0}, 0) << 1023 << "Luz"
            << "10230"
            << "lx";
        QTest::newRow("a name and unit without calibration: the reading")
            << "pt" << 4 << named("Potenciômetro", "", std::nullopt, 3) << 700 << "Potenciômetro"
            << "700"
            << "";
    }
    void aReadoutShowsTheNewestSample() {
        QFETCH(QString, language);
        QFETCH(int, channel);
        QFETCH(ChannelProfile, profile);
        QFETCH(int, reading);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        QLocale::setDefault(language == "en" ? QLocale(QLocale::English, QLocale::UnitedStates)
                                             : QLocale(QLocale::Portuguese, QLocale::Brazil));
        ReadoutsWindow p;
        SensorProfile chartProfile;
        chartProfile.channel(channel) = profile;
        p.chart.setProfile(chartProfile);
        QVERIFY(p.poll(ReadoutsWindow::with(channel, 9)));  // an older sample first
        QVERIFY(p.poll(ReadoutsWindow::with(channel, static_cast<std::uint16_t>(reading))));
        QCOMPARE(p.readout(channel).name(), name);
        QCOMPARE(p.readout(channel).value(), value);
        QCOMPARE(p.readout(channel).unit(), unit);
        QVERIFY(p.readout(channel).isVisible());
    }

    void aNewProfileRenamesAndRecalculatesAtOnce() {
        ReadoutsWindow p;
        QVERIFY(p.poll(ReadoutsWindow::with(2, 500)));
        QCOMPARE(p.readout(2).value(), QString("500"));
        SensorProfile profile;
        profile.channel(2) = named("Luz", "lx", Calibration{2, 1}, 0);
        p.chart.setProfile(profile);
        QCOMPARE(p.readout(2).name(), QString("Luz"));
        QCOMPARE(p.readout(2).value(), QString("1001"));
        QCOMPARE(p.readout(2).unit(), QString("lx"));
        p.chart.setProfile({});
        QCOMPARE(p.readout(2).name(), QString("02 - Anlógico"));
        QCOMPARE(p.readout(2).value(), QString("500"));
    }

    void aHiddenChannelHasNoReadoutAndComesBackWithItsNewest() {
        ReadoutsWindow p;
        QVERIFY(p.poll(ReadoutsWindow::with(3, 0)));
        p.w.CheckBoxSensor[3]->click();
        QVERIFY(!p.readout(3).isVisible());
        QVERIFY(p.readout(2).isVisible());
        QVERIFY(p.poll(ReadoutsWindow::with(3, 1)));  // taken while hidden
        QVERIFY(!p.readout(3).isVisible());
        p.w.CheckBoxSensor[3]->click();
        QVERIFY(p.readout(3).isVisible());
        QCOMPARE(p.readout(3).value(), QString("1"));
    }

    // A poll that ends at a ninth value keeps the eight it appended: so do the readouts.
    void aPollEndedByAFailureShowsWhatItAppended() {
        ReadoutsWindow p;
        std::vector<std::uint16_t> ten{10, 11, 12, 1, 14, 15, 16, 0, 18, 19};
        p.board.setSensorReadings(ten);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, p.w.UpdateSensorChart());
        for (int c = 0; c < kSensorChannels; ++c)
            QCOMPARE(p.readout(c).value(), QString::number(ten[static_cast<std::size_t>(c)]));
    }

    // The digits' boxes keep their width from value to value: a poll repaints
    // them and asks no new layout of a readout, the row or the chart's column.
    void aPollLaysOutNothing() {
        ReadoutsWindow p;
        LayoutRequests requests;
        const auto polls = [&p, &requests](std::initializer_list<std::uint16_t> readings) {
            for (std::uint16_t reading : readings) {
                std::vector<std::uint16_t> r(kSensorChannels, reading);
                r[3] = r[7] = reading % 2;
                if (!p.poll(r)) return false;
                QCoreApplication::processEvents();
            }
            return true;
        };
        QVERIFY(polls({0, 5, 1023}));  // the chart's first values settle its own layout
        QVERIFY(p.w.PanelSensoresLeituras->isVisible());
        // A layout asked anew goes to the widget whose layout it is, and on up
        // the parents whose own layouts it changes.
        std::vector<QWidget*> watched{p.w.PanelSensoresLeituras, p.w.PanelSensoresGrafico};
        for (int c = 0; c < kSensorChannels; ++c) watched.push_back(&p.readout(c));
        for (QWidget* widget : watched) widget->installEventFilter(&requests);
        std::vector<QRect> before;
        for (int c = 0; c < kSensorChannels; ++c) before.push_back(p.readout(c).geometry());
        QVERIFY(polls({7, 42, 999, 0, 512, 1000, 3, 1023, 88}));
        QCOMPARE(requests.count, 0);
        for (int c = 0; c < kSensorChannels; ++c) QCOMPARE(p.readout(c).geometry(), before[c]);
        QCOMPARE(p.readout(0).value(), QString("88"));
    }

    // At the laid-out size the page is as it was, the chart alone beside the
    // legend; with room for the chart's laid-out height and the row, the row shows.
    void theRowShowsWhereThePageHasRoom_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("shown");
        QTest::newRow("laid-out size") << QSize(740, 396) << false;
        QTest::newRow("1024 by 600") << QSize(1024, 560) << true;
        QTest::newRow("wide but low") << QSize(1400, 420) << false;
        QTest::newRow("maximised on 1920 by 1080") << QSize(1920, 1020) << true;
    }
    void theRowShowsWhereThePageHasRoom() {
        QFETCH(QSize, client);
        QFETCH(bool, shown);
        ReadoutsWindow p;
        p.w.resize(client);
        QCoreApplication::processEvents();
        QCOMPARE(p.w.PanelSensoresLeituras->isVisible(), shown);
        QCOMPARE(p.w.ButtonSensoresApresentacao->isVisible(), shown);
        QVERIFY2(p.chart.height() >= ChartWithReadouts::kLaidOutChartHeight || !shown,
                 qPrintable(QString::number(p.chart.height())));
        if (!shown) QCOMPARE(p.chart.height(), p.w.PanelSensoresGrafico->height());
    }
};

QTEST_MAIN(ReadoutsTest)
#include "ReadoutsTest.moc"
