// The window's own texts in its language: no Portuguese left in English, the
// Portuguese ones as they always were, an Alt key of its own for every button,
// and the words drawn into the pages' pictures. CTest runs it once for each
// system language it sets (LANGUAGE or LANG); RQT_EXPECTED_LANGUAGE names the
// language that run ends in.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>
#include <stdexcept>

#include "Assets.h"
#include "ExpectedLanguage.h"
#include "PanelFixture.h"
#include "ServoGroup.h"

// The metatype lets Picture serve as a data column in picturesSpeakTheLanguage_data.
Q_DECLARE_METATYPE(Picture)

namespace {

// The source texts whose English differs from the Portuguese, as the
// translation file holds them.
QSet<QString> portugueseOnlyTexts() {
    // RQT_TS_FILE names the translation file. Failing to open it throws instead of returning an
    // empty set, which would let the English check pass with nothing to compare.
    QFile file(RQT_TS_FILE);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no translation file");
    QSet<QString> texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Each <source> is remembered until the <translation> that follows it. readElementText
        // consumes the element, so the next readNext moves on to later elements.
        if (xml.name() == u"source") source = xml.readElementText();
        // Both the raw source and its form without the mnemonic are added. That way both "&Pausar"
        // and "Pausar" are caught.
        if (xml.name() == u"translation" && xml.readElementText() != source)
            texts << source << withoutMnemonic(source);
    }
    return texts;
}

// Every text the widget shows or hands to a tooltip or a screen reader.
QStringList textsOf(QWidget* w) {
    QStringList texts{w->windowTitle(), w->toolTip(),        w->statusTip(),
                      w->whatsThis(),   w->accessibleName(), w->accessibleDescription()};
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->text() << edit->placeholderText();
    // A memo's text is split into lines, so a single Portuguese line within it can match a source
    // entry.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) texts << memo->toPlainText().split('\n');
    if (auto* combo = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
    if (auto* menu = qobject_cast<QMenu*>(w)) texts << menu->title();
    // The widget's actions cover menu entries, whose text and tooltip are not reached through the
    // widget's own properties.
    for (QAction* action : w->actions()) texts << action->text() << action->toolTip();
    return texts;
}

QStringList windowTexts(TFormMain& w) {
    QStringList texts = textsOf(&w);
    // findChildren searches recursively, so every widget nested anywhere in the window is included
    // along with the window itself.
    for (QWidget* child : w.findChildren<QWidget*>()) texts << textsOf(child);
    return texts;
}

// The states whose captions differ from the window's start: paused, a servo on.
void switchEverythingOn(TFormMain& w) {
    // One call pauses the readings and clicks each servo's toggle. The tests call it once to reach
    // the second set of captions.
    w.ButtonSensoresPausar->click();
    for (ServoGroup* group : w.GroupBoxServo) group->toggle()->click();
}

// The words a picture's source shows, one a <text> element.
QStringList pictureWords(const QByteArray& svg) {
    QStringList words;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            words << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return words;
}

QImage rendered(const QByteArray& svg, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image is filled with transparency before drawing, so any pixel the picture leaves
    // unpainted compares equal in both images.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

QString shownText(QObject* o) {
    if (auto* label = qobject_cast<QLabel*>(o)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(o)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(o)) return box->title();
    if (auto* action = qobject_cast<QAction*>(o)) return action->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(o)) return memo->toPlainText();
    // The window-title fallback comes after the specific widget types, since those are also
    // widgets. It is what reads the main window's caption.
    if (auto* w = qobject_cast<QWidget*>(o)) return w->windowTitle();
    return {};
}

}  // namespace

class LanguageTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCOMPARE(chosenLanguage(QCoreApplication::arguments()), expectedLanguage());
        QVERIFY(installLanguage(*qApp, expectedLanguage()));
    }

    void englishWindowShowsNoPortugueseText() {
        // This check applies only to an English run. A Portuguese run skips it.
        if (expectedLanguage() != en) QSKIP("a Portuguese run");
        const QSet<QString> portuguese = portugueseOnlyTexts();
        // Requiring more than 40 texts guards against a translation file that was read but held
        // almost nothing, which would let every window text pass.
        QVERIFY(portuguese.size() > 40);
        PanelFixture panel({});
        TFormMain& w = panel.window();
        // The texts are checked in two states: as the window starts, then paused with the servos
        // on. This reaches the captions that only those states show.
        for (int state = 0; state < 2; ++state) {
            for (const QString& text : windowTexts(w))
                QVERIFY2(!portuguese.contains(text) && !portuguese.contains(withoutMnemonic(text)),
                         qPrintable(text));
            switchEverythingOn(w);
        }
        // Two captions are checked directly for the exact English text.
        QCOMPARE(w.CheckBoxSensor[0]->text(), QString("00 - Analog"));
        QCOMPARE(w.GroupBoxServo[5]->title(), QString("Servo VI"));
    }

    void portugueseTextsStayAsTheyWere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("switchedOn");
        // Rows for the switched-on state get " on" added to their names. This keeps the two rows
        // for the same control distinct.
        auto row = [](const char* name, const char* text, bool on = false) {
            QTest::addRow("%s%s", name, on ? " on" : "") << name << QString::fromUtf8(text) << on;
        };
        row("FormMain", "Programa de Demontração para o Kit Vortana RQT7100");
        row("LabelConnected", "Desconectado");
        row("LabelDescricao", "Descrição: Kit Vortana RQT7100.");
        row("MemoLegenda",
            "\tLegenda\n\n1 - Conector para Cabo Serial\n2 - Conector para Fonte\n"
            "3 - LED Ligado/Desligado\n4 - Saída/Entrada de Alimentação\n5 - Saídas Digitais\n"
            "6 - Entradas Digitais\n7 - Conector para Servo Motores\n8 - Conector para Sensores");
        row("CheckBoxSensor0", "00 - Anlógico");
        row("CheckBoxSensor3", "03 - Digital");
        row("CheckBoxSensor6", "06 - Anlógico");
        row("LabelSensoresModo", "Modo:");
        row("RadioButtonSensorJanela", "Janela");
        row("RadioButtonSensorContinuo", "Contínuo");
        row("LabelSensoresJanela", "Janela:");
        row("ButtonSensoresPausar", "&Pausar");
        row("ButtonSensoresPausar", "&Continuar", true);
        row("ButtonSensoresExportar", "&Exportar…");
        row("ActionExportarDados", "Exportar dados (CSV)…");
        row("ActionSalvarImagem", "Salvar imagem…");
        row("GroupBoxSaidaDigitalI", "Saída Digital I");
        row("GroupBoxEntradaDigitalI", "Entrada Digital I");
        row("GroupBoxServoIV", "Servo IV");
        row("LabelServoIIPosicao", "Posição:");
        row("SpeedButtonServoIIILigar", "Desligado");
        row("SpeedButtonServoIIILigar", "Ligado", true);
    }

    void portugueseTextsStayAsTheyWere() {
        if (expectedLanguage() != pt) QSKIP("an English run");
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, switchedOn);
        PanelFixture panel({});
        TFormMain& w = panel.window();
        if (switchedOn) switchEverythingOn(w);
        // findChild searches only below the object it is called on, so the window itself,
        // "FormMain", is taken directly.
        QObject* control = name == "FormMain" ? &w : w.findChild<QObject*>(name);
        QVERIFY(control);
        QCOMPARE(shownText(control), text);
    }

    void portugueseTabsStayAsTheyWere() {
        if (expectedLanguage() != pt) QSKIP("an English run");
        PanelFixture panel({});
        const QStringList tabs{"Mecatrônica e Robótica", "RQT7100", "Sensores",
                               "Entradas e Saídas"};
        for (int i = 0; i < tabs.size(); ++i)
            QCOMPARE(panel.window().PageControlDemo->tabText(i), tabs[i]);
    }

    // On each page, in either state of the pause and the servos, every push
    // button with a word for a caption has an Alt key of its own, and no two
    // buttons shown together share one.
    void everyButtonHasItsOwnAltKey() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        // The window is shown so isVisible reflects the current page. Buttons on the other tabs
        // are then skipped.
        w.show();
        for (int state = 0; state < 2; ++state) {
            for (int page = 0; page < w.PageControlDemo->count(); ++page) {
                w.PageControlDemo->setCurrentIndex(page);
                // The keys are collected afresh for each page. Buttons on different pages may
                // share an Alt key.
                QMap<int, QString> keys;
                for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
                    if (!button->isVisible()) continue;
                    const QString text = button->text();
                    const QKeySequence key = QKeySequence::mnemonic(text);
                    // Only push buttons with a letter in their caption must have an Alt key. Any
                    // button that has one, though, is checked for clashes.
                    const bool worded =
                        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
                    if (qobject_cast<QPushButton*>(button) && worded)
                        QVERIFY2(!key.isEmpty(), qPrintable(text + " has no Alt key"));
                    if (key.isEmpty()) continue;
                    // toCombined folds the key and its modifiers into one int, which serves as the
                    // map key for spotting duplicates.
                    const int combined = key[0].toCombined();
                    QVERIFY2(!keys.contains(combined),
                             qPrintable(QString("%1 and %2 on page %3")
                                            .arg(keys.value(combined), text)
                                            .arg(page)));
                    keys[combined] = text;
                }
            }
            switchEverythingOn(w);
        }
    }

    // The pictures' words in the window's language, drawn into the pictures
    // the pages show; in Portuguese the pictures are as they always were.
    void picturesSpeakTheLanguage_data() {
        QTest::addColumn<Picture>("picture");
        QTest::addColumn<QString>("portuguese");
        QTest::addColumn<QString>("english");
        const auto intro = Picture::Introduction, board = Picture::Board;
        QTest::newRow("heading") << intro << "Mecatrônica e Robótica"
                                 << "Mechatronics and Robotics";
        QTest::newRow("mechanics") << intro << "Mecânica"
                                   << "Mechanics";
        QTest::newRow("electronics") << intro << "Eletrônica"
                                     << "Electronics";
        QTest::newRow("computing") << intro << "Computação"
                                   << "Computing";
        QTest::newRow("the kit") << intro << "Kit Vortana RQT7100"
                                 << "Vortana RQT7100 Kit";
        QTest::newRow("outputs") << board << "SAIDAS 0-7"
                                 << "OUTPUTS 0-7";
        QTest::newRow("inputs") << board << "ENTRADAS 0-7"
                                << "INPUTS 0-7";
        QTest::newRow("sensors 0-3") << board << "SENSORES 0-3"
                                     << "SENSORS 0-3";
        QTest::newRow("sensors 4-7") << board << "SENSORES 4-7"
                                     << "SENSORS 4-7";
        // This word is the same in both languages. The absence check below is skipped for it.
        QTest::newRow("the board's name stays") << board << "RQT7100"
                                                << "RQT7100";
    }

    void picturesSpeakTheLanguage() {
        QFETCH(Picture, picture);
        QFETCH(QString, portuguese);
        QFETCH(QString, english);
        const bool inEnglish = expectedLanguage() == en;
        // pictureSource gives the picture's source for the installed language. The words are read
        // from its <text> elements.
        const QStringList words = pictureWords(pictureSource(picture));
        QVERIFY2(words.contains(inEnglish ? english : portuguese), qPrintable(words.join('|')));
        // When the two languages differ, the other language's word must be absent from the
        // picture.
        if (english != portuguese)
            QVERIFY2(!words.contains(inEnglish ? portuguese : english),
                     qPrintable(words.join('|')));
        // What the page shows is drawn from those words.
        PanelFixture panel({});
        TFormMain& w = panel.window();
        const bool intro = picture == Picture::Introduction;
        // The introduction picture is shown in ImageIntro and the board picture in
        // ImageIntroducao.
        const QImage shown = (intro ? w.ImageIntro : w.ImageIntroducao)->pixmap().toImage();
        QFile resource(intro ? ":/assets/intro.svg" : ":/assets/board.svg");
        QVERIFY(resource.open(QIODevice::ReadOnly));
        // The resource's SVG is drawn at the shown pixmap's size, so the two images can be
        // compared pixel by pixel.
        const QImage untranslated = rendered(resource.readAll(), shown.size());
        // In Portuguese the shown picture must match the resource exactly. In English it must
        // differ, which shows the page draws the translated source.
        QCOMPARE(shown.convertToFormat(untranslated.format()) == untranslated, !inEnglish);
    }
};

// QTEST_MAIN provides main(). It creates the application and runs every private slot in order.
QTEST_MAIN(LanguageTextsTest)
#include "LanguageTextsTest.moc"
