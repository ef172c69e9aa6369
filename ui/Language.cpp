/*
 * Picks the panel's language from the command-line arguments or, failing those, the system's
 * interface languages, and installs it. A tag counts only by its primary subtag, and a bad
 * --language value throws instead of falling back to the system. installLanguage sets the default
 * locale first, then loads the panel's English catalogue (English only) and Qt's own base
 * catalogue.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <stdexcept>

namespace {

std::optional<PanelLanguage> languageOfTag(const QString& tag) {
    // Cuts at the first "-", "_", "." or "@" and lowercases, so "pt_BR.UTF-8" gives Portuguese and
    // "EN-us" English.
    const QString primary = tag.section(QRegularExpression("[-_.@]"), 0, 0).toLower();
    if (primary == "pt") return PanelLanguage::Portuguese;
    if (primary == "en") return PanelLanguage::English;
    return std::nullopt;
}

// Unlike system tags, only the exact lowercase values are accepted here.
PanelLanguage argumentLanguage(const QString& value) {
    if (value == "pt") return PanelLanguage::Portuguese;
    if (value == "en") return PanelLanguage::English;
    throw std::invalid_argument("--language takes pt or en, not \"" + value.toStdString() + '"');
}

}  // namespace

PanelLanguage languageFromUiLanguages(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages)
        if (const auto language = languageOfTag(tag)) return *language;
    return PanelLanguage::Portuguese;
}

std::optional<PanelLanguage> languageFromArguments(const QStringList& arguments) {
    std::optional<PanelLanguage> chosen;
    // Index 0 is the program name; a later --language overrides an earlier one.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--language") {
            if (i + 1 == arguments.size()) throw std::invalid_argument("--language takes pt or en");
            chosen = argumentLanguage(arguments[++i]);
        } else if (argument.startsWith("--language=")) {
            chosen = argumentLanguage(argument.section('=', 1));
        }
    }
    return chosen;
}

PanelLanguage chosenLanguage(const QStringList& arguments) {
    // value_or still reads the system languages when an argument decides.
    return languageFromArguments(arguments).value_or(
        languageFromUiLanguages(QLocale::system().uiLanguages()));
}

bool installLanguage(QCoreApplication& application, PanelLanguage language) {
    const bool english = language == PanelLanguage::English;
    // Portuguese is the source language; Qt's Portuguese for Portugal predates
    // Qt 6 and leaves the standard buttons in English, so Brazil's serves both.
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Portuguese, QLocale::Brazil));
    bool loaded = true;
    auto install = [&](const QString& name, const QString& folder) {
        // Parented to the application, so each translator lives as long as it, even when its load
        // fails.
        auto* translator = new QTranslator(&application);
        if (translator->load(name, folder))
            QCoreApplication::installTranslator(translator);
        else
            loaded = false;
    };
    // Portuguese is the source language and needs no panel catalogue.
    if (english) install("rqt7100-panel_en", ":/i18n");
    install(english ? "qtbase_en" : "qtbase_pt_BR",
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded;
}
