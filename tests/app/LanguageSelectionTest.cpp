/*
 * Tests how the start-up language is chosen and changed. chooseStartupLanguage uses the per-user
 * stored id first, then the installation-wide one, then the system language. It maps the result
 * onto a language in the table whose file exists, falls back to English otherwise, and stores the
 * chosen id as the user's. changeLanguage applies the same mapping to an id picked later. The
 * fixture writes a Setting.ini listing four languages, plus one file for each.
 */
#include "app/startup/LanguageSelection.h"

#include "base/LanguageTable.h"
#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using platform::SettingsRoot;

namespace {

const QString kProductKey = QStringLiteral("Software\\Talvenor\\Lumeris");
const QString kCompanyKey = QStringLiteral("Software\\Talvenor");

class LanguageSelectionTest : public ::testing::Test
{
protected:
    LanguageSelectionTest()
    {
        // The table lists four languages under one section, each line giving an id and a name.
        // Each language also gets a file, so all four count as present.
        testing_support::writeFile(m_folder + QStringLiteral("Setting.ini"),
                                   "[OS_EN]\nLangList=EN;CH;CN;DE\nLang_EN=9;English\n"
                                   "Lang_CH=1028;Traditional Chinese\n"
                                   "Lang_CN=2052;Simplified Chinese\nLang_DE=7;Deutsch\n");
        for (const char* code : {"EN", "CH", "CN", "DE"})
            testing_support::writeFile(file(code), "[x]\n");
    }

    QString file(const char* code) const
    {
        return base::languageFilePath(m_folder, QString::fromLatin1(code));
    }
    base::LanguageTable table() const { return base::LanguageTable::load(m_folder, 0x0409); }
    app::LanguageChoice startWith(quint16 systemLanguage)
    {
        return app::chooseStartupLanguage(m_store, table(), m_folder, systemLanguage);
    }
    std::optional<int> storedUserId() const
    {
        return m_store.readDecimal(SettingsRoot::CurrentUser, kProductKey, u"LangID");
    }

    testing_support::TestSettingsScope m_scope;
    platform::SettingsStore m_store;
    QTemporaryDir m_dir;
    // m_folder ends with a slash because file names such as Setting.ini are appended to it
    // directly.
    QString m_folder = m_dir.path() + u'/';
};

} // namespace

TEST_F(LanguageSelectionTest, WithoutStoredIdFollowsTheSystemLanguage)
{
    const std::tuple<quint16, int, const char*> cases[] = {
        {0x0804, 2052, "CN"}, // Chinese PRC
        {0x0404, 1028, "CH"}, // Chinese Taiwan
        {0x0C04, 1028, "CH"}, // Chinese Hong Kong: primary 4, read as 1028
        {0x0407, 7, "DE"},    {0x0409, 9, "EN"},
        {0x040C, 9, "EN"}, // French is not offered: English
    };
    for (const auto& [system, id, code] : cases) {
        // Removing the per-user settings file before each case clears the stored id, so every case
        // starts like a first run.
        QFile::remove(m_scope.userFolder() + QStringLiteral("/Talvenor/Lumeris.conf"));
        const app::LanguageChoice choice = startWith(system);
        EXPECT_EQ(choice.id, id) << system;
        EXPECT_EQ(choice.languageFile, file(code)) << system;
        EXPECT_EQ(storedUserId(), id) << system;
    }
}

TEST_F(LanguageSelectionTest, UserIdComesBeforeTheInstallationId)
{
    // The installation-wide id, stored under LocalMachine at the company key, is used while no
    // user id exists. Once a user id is written, it takes precedence.
    m_store.writeDecimal(SettingsRoot::LocalMachine, kCompanyKey, u"LangID", 7);
    EXPECT_EQ(startWith(0x0409).id, 7);

    m_store.writeDecimal(SettingsRoot::CurrentUser, kProductKey, u"LangID", 2052);
    EXPECT_EQ(startWith(0x0409).id, 2052);
}

TEST_F(LanguageSelectionTest, StoredIdFourSelectsTraditionalChinese)
{
    // A stored id of 4 is read as 1028, and the stored value is rewritten to 1028.
    m_store.writeDecimal(SettingsRoot::CurrentUser, kProductKey, u"LangID", 4);
    const app::LanguageChoice choice = startWith(0x0409);
    EXPECT_EQ(choice.id, 1028);
    EXPECT_EQ(choice.languageFile, file("CH"));
    EXPECT_EQ(storedUserId(), 1028);
}

TEST_F(LanguageSelectionTest, UnavailableLanguageFallsBackToEnglish)
{
    // 1036 has no entry in the table, so English (9) is chosen and stored in its place.
    m_store.writeDecimal(SettingsRoot::CurrentUser, kProductKey, u"LangID", 1036);
    app::LanguageChoice choice = startWith(0x0409);
    EXPECT_EQ(choice.id, 9);
    EXPECT_EQ(choice.languageFile, file("EN"));
    EXPECT_EQ(storedUserId(), 9);

    // A language in the table whose file disappeared after start-up.
    const base::LanguageTable offered = table();
    QFile::remove(file("DE"));
    choice = app::changeLanguage(m_store, offered, m_folder, 7);
    EXPECT_EQ(choice.id, 9);
    EXPECT_EQ(choice.languageFile, file("EN"));
}

TEST_F(LanguageSelectionTest, ChangeStoresTheChosenLanguage)
{
    const app::LanguageChoice choice = app::changeLanguage(m_store, table(), m_folder, 2052);
    EXPECT_EQ(choice.id, 2052);
    EXPECT_EQ(choice.languageFile, file("CN"));
    EXPECT_EQ(storedUserId(), 2052);
}
