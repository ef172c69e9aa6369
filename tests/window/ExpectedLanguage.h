// The language a run of the language tests ends in. CTest runs each of them
// once for each system language it sets (LANGUAGE or LANG);
// RQT_EXPECTED_LANGUAGE names the language that run ends in.
#pragma once

#include <QString>
#include <QtGlobal>

#include "Language.h"

inline constexpr auto pt = PanelLanguage::Portuguese;
inline constexpr auto en = PanelLanguage::English;

inline PanelLanguage expectedLanguage() {
    return qgetenv("RQT_EXPECTED_LANGUAGE") == "en" ? en : pt;
}

inline QString withoutMnemonic(QString text) {
    return text.remove('&');
}
