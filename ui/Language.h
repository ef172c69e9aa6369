// The language the panel speaks: Portuguese, its own, or English. The system's
// interface languages choose it, a "--language pt|en" argument overrides them,
// and the choice loads the panel's translation and Qt's own for its dialogs.
#pragma once

#include <QStringList>
#include <optional>

class QCoreApplication;

enum class PanelLanguage { Portuguese, English };

// The first Portuguese or English entry wins; none of either gives Portuguese.
PanelLanguage languageFromUiLanguages(const QStringList& uiLanguages);

// The value of "--language xx" or "--language=xx", when there is one. Raises
// std::invalid_argument for a value other than pt or en, or a missing one.
std::optional<PanelLanguage> languageFromArguments(const QStringList& arguments);

// The language the arguments ask for, or the system's.
PanelLanguage chosenLanguage(const QStringList& arguments);

// Loads the panel's translation and Qt's own for the language into the
// application and makes the language the default locale. Returns false when a translation could not
// be loaded; what was loaded stays installed.
bool installLanguage(QCoreApplication& application, PanelLanguage language);
