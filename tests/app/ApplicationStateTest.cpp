/*
 * Tests application startup against a temporary copy of the shipped data files. Each test starts
 * an ApplicationState over the copied program folder, with a system language id and an optional
 * version text. It then checks the language table, the text lookup, the brand list, the version
 * and library fallbacks, and the language id written to the settings store. Members are built in
 * declaration order, so the settings scope exists before the store, and the folder's copies exist
 * before any start reads them.
 */
#include "app/startup/ApplicationState.h"

#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::SettingsRoot;

namespace {

// A program folder holding the data files the program ships with.
class ShippedProgramFolder
{
public:
    // The macro's folder path is joined to the file name with no separator added, so the copies
    // only succeed if that path ends with one.
    ShippedProgramFolder()
    {
        for (const char* name : {"Setting.ini", "Setup_EN.ini", "Brand.ini"}) {
            const QString file = QString::fromLatin1(name);
            EXPECT_TRUE(QFile::copy(QStringLiteral(LUMERIS_DATA_FOLDER) + file, path() + file));
        }
    }
    // Ends with a slash so file names can be appended directly, as the start call and the language
    // file checks do.
    QString path() const { return m_folder.path() + u'/'; }

private:
    // QTemporaryDir deletes the folder and the copied files when the fixture is destroyed, so each
    // test starts from a fresh copy.
    QTemporaryDir m_folder;
};

class ApplicationStateTest : public ::testing::Test
{
protected:
    // An empty version is the default, so a start without one exercises the product version
    // fallback.
    std::unique_ptr<app::ApplicationState> start(quint16 systemLanguage,
                                                 const QString& version = QString())
    {
        return app::ApplicationState::start(m_store, {m_folder.path(), systemLanguage, version});
    }

    testing_support::TestSettingsScope m_scope;
    platform::SettingsStore m_store;
    ShippedProgramFolder m_folder;
};

} // namespace

// Each pass starts a new state from the same shipped folder, so all six system languages must
// resolve to the single English entry with id 9.
TEST_F(ApplicationStateTest, StartsInEnglishWithTheShippedFiles)
{
    // Every system language section of the shipped list offers English.
    for (const quint16 system : {0x0409, 0x0404, 0x1004, 0x0407, 0x041A, 0x0412}) {
        const auto state = start(system, QStringLiteral("v1.2.0.0"));
        ASSERT_EQ(state->languageTable().size(), 1) << system;
        EXPECT_EQ(state->languageTable().slotAt(0).displayName, QStringLiteral("English"));
        EXPECT_EQ(state->languageId(), 9);
        EXPECT_EQ(state->texts().languageFile(), m_folder.path() + QStringLiteral("Setup_EN.ini"));
        EXPECT_EQ(state->brandList(), QList<QByteArray>{"Talvenor"});
        EXPECT_EQ(state->productVersionText(), QStringLiteral("v1.2.0.0"));
        EXPECT_EQ(state->wizardMode(), app::WizardMode::Simple);
        // The chosen language id is also written to the current user's settings under LangID, not
        // only held in the state.
        EXPECT_EQ(m_store.readDecimal(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Lumeris",
                                      u"LangID"),
                  9);
    }
}

TEST_F(ApplicationStateTest, ShippedEnglishFileCarriesEveryPopupText)
{
    const auto state = start(0x0409);
    // The sentinel default comes back only when a key is absent, so any popup number missing from
    // the shipped English file fails with its key named.
    for (int number : {4,  5,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                       19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}) {
        const QString key = QStringLiteral("str%1").arg(number);
        EXPECT_NE(state->texts().LookupText(u"UI_PopupMessage", key, QStringLiteral("<missing>")),
                  QStringLiteral("<missing>"))
            << key.toStdString();
    }
}

TEST_F(ApplicationStateTest, FallsBackWhenVersionOrLibraryIsMissing)
{
    const auto state = start(0x0409);
    EXPECT_EQ(state->productVersionText(), QStringLiteral("v1.1.1.0"));
    EXPECT_TRUE(state->resourceLibrary().usesOwnModule());
}

TEST_F(ApplicationStateTest, LanguageChangeTakesEffectAtTheNextLookup)
{
    // The replaced list offers only EN (9) and DE (7), and the German file holds a single popup
    // text.
    testing_support::writeFile(m_folder.path() + QStringLiteral("Setting.ini"),
                               "[OS_EN]\nLangList=EN;DE\nLang_EN=9;English\nLang_DE=7;Deutsch\n");
    testing_support::writeFile(m_folder.path() + QStringLiteral("Setup_DE.ini"),
                               "[UI_PopupMessage]\nstr30=Fehler bei der IP-Konfiguration!\n");
    const auto state = start(0x0409);
    // The lambda looks the text up again on each call, so it shows which language file is current
    // after each change.
    const auto popupText = [&] {
        return state->texts().LookupText(u"UI_PopupMessage", u"str30", QString());
    };
    EXPECT_EQ(popupText(), QStringLiteral("IP configuration error!"));
    state->changeLanguage(7);
    EXPECT_EQ(state->languageId(), 7);
    EXPECT_EQ(popupText(), QStringLiteral("Fehler bei der IP-Konfiguration!"));
    // 1036 is not in the written list, so the id falls back to 9 and the English text returns.
    state->changeLanguage(1036);
    EXPECT_EQ(state->languageId(), 9);
    EXPECT_EQ(popupText(), QStringLiteral("IP configuration error!"));
}
