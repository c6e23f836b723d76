/*
 * Resolves a language id to one the table offers with an existing file, falling back to English.
 * Every resolution writes "LangID" for the user. At start-up the id comes from the user value,
 * then the installation value, then the system language. A later pick goes straight to the
 * resolver.
 */
#include "app/startup/LanguageSelection.h"

#include "base/AppIdentity.h"
#include "base/LanguageTable.h"
#include "platform/SettingsStore.h"
#include "platform/SystemLanguage.h"

#include <QFileInfo>

namespace app {
namespace {

constexpr qint32 kEnglish = 9;
constexpr qint32 kChineseTraditional = 1028;
constexpr qint32 kChineseSimplified = 2052;
constexpr qint32 kChinesePrimary = 4;

// With primary 4, sub 2 gives 2052 and sub 1 gives 1028. Any other identifier, for example primary
// 7 with any sub, returns just its primary number, 7.
qint32 idFromSystemLanguage(quint16 systemLanguageId)
{
    const int primary = platform::primaryLanguage(systemLanguageId);
    const int sub = platform::subLanguage(systemLanguageId);
    if (primary == kChinesePrimary && sub == 2)
        return kChineseSimplified;
    if (primary == kChinesePrimary && sub == 1)
        return kChineseTraditional;
    return primary;
}

// The table's file for the id, or English (id 9) when the id has no slot or its file is
// missing; the result is stored as the user's "LangID".
LanguageChoice applyLanguage(platform::SettingsStore& settings, const base::LanguageTable& table,
                             const QString& programFolder, qint32 languageId)
{
    // English is preset, so an id with no slot and an id whose file is missing both end up here.
    LanguageChoice choice{kEnglish, base::languageFilePath(programFolder, QStringLiteral("EN"))};
    if (const base::LanguageSlot* slot = table.findById(languageId)) {
        const QString file = base::languageFilePath(programFolder, slot->code);
        if (QFileInfo::exists(file))
            choice = {languageId, file};
    }
    // The write happens on fallback too, so an unavailable stored id is replaced by 9 for the next
    // start.
    settings.writeDecimal(platform::SettingsRoot::CurrentUser, base::productKey(), u"LangID",
                          choice.id);
    return choice;
}

} // namespace

LanguageChoice chooseStartupLanguage(platform::SettingsStore& settings,
                                     const base::LanguageTable& table, const QString& programFolder,
                                     quint16 systemLanguageId)
{
    using platform::SettingsRoot;
    auto stored = settings.readDecimal(SettingsRoot::CurrentUser, base::productKey(), u"LangID");
    // The installation-wide value under the company key is consulted only when the user has none.
    if (!stored)
        stored = settings.readDecimal(SettingsRoot::LocalMachine, base::companyKey(), u"LangID");
    qint32 id = stored.value_or(idFromSystemLanguage(systemLanguageId));
    // A bare Chinese primary id, whether stored or from the system, is treated as Traditional.
    if (id == kChinesePrimary)
        id = kChineseTraditional;
    return applyLanguage(settings, table, programFolder, id);
}

LanguageChoice changeLanguage(platform::SettingsStore& settings, const base::LanguageTable& table,
                              const QString& programFolder, qint32 languageId)
{
    return applyLanguage(settings, table, programFolder, languageId);
}

} // namespace app
