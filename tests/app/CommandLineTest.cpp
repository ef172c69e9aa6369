// The real program's command line, one row an option: what it prints on each
// stream, in the language asked for, and its exit status. The window never opens
// in these rows: each ends the program before it.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// display false: as on a terminal with no display, where the window system
// cannot be reached.
Run runPanel(const QStringList& arguments, const QString& language, bool display = true) {
    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("LANGUAGE", language);
    environment.insert("QT_QPA_PLATFORM", display ? "offscreen" : "xcb");
    // Qt warns on standard error without a runtime folder.
    static const QTemporaryDir runtime;
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    panel.setProcessEnvironment(environment);
    panel.start(RQT_PANEL, arguments);
    if (!panel.waitForFinished(20000)) {
        panel.kill();
        panel.waitForFinished();
        return {};
    }
    return {panel.exitStatus() == QProcess::NormalExit ? panel.exitCode() : -1,
            QString::fromUtf8(panel.readAllStandardOutput()),
            QString::fromUtf8(panel.readAllStandardError())};
}

// The options the usage lists: the start of each of its option lines.
QStringList listedOptions(const QString& usage) {
    QStringList options;
    static const QRegularExpression line(R"(^  (-\S.*?)(?:  |$))",
                                         QRegularExpression::MultilineOption);
    for (const auto& match : line.globalMatch(usage)) options << match.captured(1);
    return options;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
  private slots:
    void eachOptionPrintsAndExits_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // a pattern the standard output matches
        QTest::addColumn<QString>("err");  // and the standard error
        const QString version = QString("^rqt7100-panel %1\n$").arg(RQT_VERSION);
        const QString none = "^$";
        QTest::newRow("--help, English") << QStringList{"--help"} << "en" << 0
                                         << "^Usage: .*rqt7100-panel.*Shows this help" << none;
        QTest::newRow("-h, Portuguese")
            << QStringList{"-h"} << "pt_BR" << 0 << "Mostra esta ajuda e sai" << none;
        QTest::newRow("--help in the language asked for")
            << QStringList{"--language", "en", "--help"} << "pt_BR" << 0
            << "Speaks the language given" << none;
        QTest::newRow("--version") << QStringList{"--version"} << "en" << 0 << version << none;
        QTest::newRow("-v") << QStringList{"-v"} << "pt_BR" << 0 << version << none;
        QTest::newRow("an unknown option, English")
            << QStringList{"--bogus"} << "en" << 2 << none
            << "^rqt7100-panel: Unknown option 'bogus'\\.\n\nUsage: .*--language";
        QTest::newRow("an unknown option, Portuguese")
            << QStringList{"-x"} << "pt_BR" << 2 << none
            << "^rqt7100-panel: .*'x'.*\n\n.*Mostra esta ajuda e sai";
        QTest::newRow("--language without pt or en")
            << QStringList{"--language", "de"} << "en" << 2 << none
            << "^rqt7100-panel: --language takes pt or en, not \"de\"\\.\n\nUsage: ";
        QTest::newRow("--language without a value")
            << QStringList{"--language"} << "en" << 2 << none << "--language.*\n\nUsage: ";
        QTest::newRow("--profile without a file")
            << QStringList{"--profile"} << "en" << 2 << none << "--profile.*\n\nUsage: ";
        QTest::newRow("two files") << QStringList{"a.csv", "b.csv"} << "pt_BR" << 2 << none
                                   << "^rqt7100-panel: Só um arquivo pode ser aberto\\.\n\n";
    }

    void eachOptionPrintsAndExits() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const auto matches = [](const QString& text, const QString& pattern) {
            return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
                .match(text)
                .hasMatch();
        };
        // The same on a terminal with no display: nothing of it needs the window system.
        for (const bool display : {true, false}) {
            const Run run = runPanel(arguments, language, display);
            QVERIFY2(run.exitCode == exitCode, qPrintable(QString("exit %1 %2 a display:\n%3")
                                                              .arg(run.exitCode)
                                                              .arg(display ? "with" : "without")
                                                              .arg(run.err)));
            QVERIFY2(matches(run.out, out), qPrintable("standard output:\n" + run.out));
            QVERIFY2(matches(run.err, err), qPrintable("standard error:\n" + run.err));
        }
    }

    // The usage names every option the program takes, and no other, in both languages.
    void theUsageListsEveryOption_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("profile");
        QTest::newRow("English") << "en"
                                 << "--profile <FILE>";
        QTest::newRow("Portuguese") << "pt_BR"
                                    << "--profile <ARQUIVO>";
    }

    void theUsageListsEveryOption() {
        QFETCH(QString, language);
        QFETCH(QString, profile);
        const Run run = runPanel({"--help"}, language);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(listedOptions(run.out),
                 QStringList({"-h, --help", "-v, --version", "--language <pt|en>", profile}));
    }

    // The two languages' usages differ in every option's description.
    void theUsageIsTranslated() {
        const QString english = runPanel({"--help"}, "en").out;
        const QString portuguese = runPanel({"--help"}, "pt_BR").out;
        for (const QString& line : english.split('\n'))
            if (line.startsWith("  -")) QVERIFY2(!portuguese.contains(line), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
