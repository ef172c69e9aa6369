// The three signals that end the panel arrive as a Qt signal on the event loop,
// once each, and leave the process running until the loop has handled them.
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

#include "TerminationSignals.h"

class TerminationSignalsTest : public QObject {
    Q_OBJECT
  private slots:
    void eachSignalReachesTheLoop_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void eachSignalReachesTheLoop() {
        QFETCH(int, signalNumber);
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        QVERIFY(!termination.caught());
        QCOMPARE(std::raise(signalNumber), 0);  // would end the test without the handler
        QCOMPARE(received.count(), 0);          // not from within the handler
        QVERIFY(received.wait(2000));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
        QVERIFY(termination.caught());
    }

    // Two signals before the loop runs are both told, in order.
    void signalsWaitingTogetherAreAllTold() {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), SIGHUP);
        QCOMPARE(received.at(1).at(0).toInt(), SIGTERM);
    }

    // Once the object is gone, another can catch the signals again.
    void aSecondObjectCatchesAfterTheFirst() {
        { TerminationSignals first; }
        TerminationSignals second;
        QSignalSpy received(&second, &TerminationSignals::received);
        std::raise(SIGINT);
        QVERIFY(received.wait(2000));
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
