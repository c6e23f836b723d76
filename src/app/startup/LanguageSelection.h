#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {
class SettingsStore;
}

namespace base {
class LanguageTable;
}

namespace app {

// The language in use: its id and the language file the texts are read from.
struct LanguageChoice
{
    qint32 id = 9;
    QString languageFile;
};

// Start-up choice: the user's stored "LangID", else the installation's, else the system
// language (Chinese PRC 2052, Chinese Taiwan 1028, else the primary language number); id
// 4 means 1028. The choice is resolved against the table and stored as the user's
// "LangID".
LanguageChoice chooseStartupLanguage(platform::SettingsStore& settings,
                                     const base::LanguageTable& table, const QString& programFolder,
                                     quint16 systemLanguageId);

// The user picked the language with that id: resolved and stored like the start-up choice.
LanguageChoice changeLanguage(platform::SettingsStore& settings, const base::LanguageTable& table,
                              const QString& programFolder, qint32 languageId);

} // namespace app
