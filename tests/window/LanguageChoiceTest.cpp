// The window's language as the system's interface languages or the command
// line choose it. CTest runs it once for each system language it sets
// (LANGUAGE or LANG); RQT_EXPECTED_LANGUAGE names the language that run ends in.
#include <QtTest>
#include <optional>
#include <stdexcept>

#include "ExpectedLanguage.h"

// Registering these types lets PanelLanguage and std::optional<PanelLanguage> serve as columns in
// the test data that QFETCH reads.
Q_DECLARE_METATYPE(PanelLanguage)
Q_DECLARE_METATYPE(std::optional<PanelLanguage>)

class LanguageChoiceTest : public QObject {
    Q_OBJECT
  private slots:
    // initTestCase runs once before the other slots. It checks that this run's own arguments and
    // environment lead to the expected language, then installs that language on the application.
    void initTestCase() {
        QCOMPARE(chosenLanguage(QCoreApplication::arguments()), expectedLanguage());
        QVERIFY(installLanguage(*qApp, expectedLanguage()));
    }

    // In these rows the first entry that is English or Portuguese decides, and Portuguese is the
    // fallback. For example, {"de-DE", "en-US", "pt-BR"} skips German and gives en. {"enx", "ptx",
    // "en"} gives en only because of the exact "en" entry.
    void systemLanguagesChoose_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<PanelLanguage>("language");
        QTest::newRow("Brazil") << QStringList{"pt-BR", "pt"} << pt;
        QTest::newRow("Portugal") << QStringList{"pt-PT"} << pt;
        QTest::newRow("United States") << QStringList{"en-US", "en"} << en;
        QTest::newRow("Britain, underscore") << QStringList{"en_GB"} << en;
        QTest::newRow("first of the two wins") << QStringList{"de-DE", "en-US", "pt-BR"} << en;
        QTest::newRow("Portuguese before English") << QStringList{"pt-BR", "en-US"} << pt;
        QTest::newRow("neither") << QStringList{"de-DE", "fr-FR"} << pt;
        QTest::newRow("C locale") << QStringList{"C"} << pt;
        QTest::newRow("none") << QStringList{} << pt;
        QTest::newRow("a prefix is not a language") << QStringList{"enx", "ptx", "en"} << en;
    }

    void systemLanguagesChoose() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(PanelLanguage, language);
        QCOMPARE(languageFromUiLanguages(uiLanguages), language);
    }

    // The first element is treated as the program's name and is never read as an option. The
    // option can take its value as the next element or after "=", and the last one given wins. A
    // value other than en or pt, or no value at all, is refused.
    void argumentsOverride_data() {
        using Choice = std::optional<PanelLanguage>;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no argument") << QStringList{"panel"} << Choice{} << false;
        QTest::newRow("en") << QStringList{"panel", "--language", "en"} << Choice{en} << false;
        QTest::newRow("pt") << QStringList{"panel", "--language", "pt"} << Choice{pt} << false;
        QTest::newRow("joined") << QStringList{"panel", "--language=en"} << Choice{en} << false;
        QTest::newRow("the last wins")
            << QStringList{"panel", "--language=en", "--language", "pt"} << Choice{pt} << false;
        QTest::newRow("program name is no argument")
            << QStringList{"--language=en"} << Choice{} << false;
        QTest::newRow("another language")
            << QStringList{"panel", "--language", "de"} << Choice{} << true;
        QTest::newRow("a region") << QStringList{"panel", "--language=pt_BR"} << Choice{} << true;
        QTest::newRow("no value") << QStringList{"panel", "--language"} << Choice{} << true;
    }

    void argumentsOverride() {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<PanelLanguage>, choice);
        QFETCH(bool, refused);
        if (refused) {
            // A refused row must throw std::invalid_argument. The slot returns early, so the
            // comparisons below never run on refused input.
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, languageFromArguments(arguments));
            return;
        }
        QCOMPARE(languageFromArguments(arguments), choice);
        // When the arguments name a language, chosenLanguage must return it whatever the system
        // languages of this run are.
        if (choice) QCOMPARE(chosenLanguage(arguments), *choice);
    }
};

QTEST_MAIN(LanguageChoiceTest)
#include "LanguageChoiceTest.moc"
