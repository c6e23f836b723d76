/*
 * Exercises SettingsStore on files inside TestSettingsScope's folders. It checks that key paths
 * and value names ignore case, and that the two roots stay separate. It also checks that decimal
 * text is read the way atoi reads it, that dwords reject anything outside 0 to 4294967295, that an
 * edit made outside the store is seen again, and that a failed write leaves no value behind.
 */
#include "platform/SettingsStore.h"

#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>

using platform::SettingsRoot;
using platform::SettingsStore;

class SettingsStoreTest : public ::testing::Test
{
protected:
    // Declared before the store, so the test folders exist before the store is built.
    testing_support::TestSettingsScope m_scope;
    SettingsStore m_store;
};

TEST_F(SettingsStoreTest, KeyPathsAndValueNamesIgnoreCase)
{
    ASSERT_TRUE(m_store.writeString(SettingsRoot::CurrentUser, u"SOFTWARE\\Talvenor\\Lumeris",
                                    u"LangID", QStringLiteral("7")));
    EXPECT_EQ(
        m_store.readString(SettingsRoot::CurrentUser, u"Software\\talvenor\\LUMERIS", u"langid"),
        QStringLiteral("7"));

    // A second write under another spelling replaces the value instead of adding one.
    ASSERT_TRUE(m_store.writeString(SettingsRoot::CurrentUser, u"software\\TALVENOR\\lumeris",
                                    u"LANGID", QStringLiteral("9")));
    EXPECT_EQ(
        m_store.readString(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Lumeris", u"LangID"),
        QStringLiteral("9"));
    // A value belongs to its exact key. The parent key does not see it.
    EXPECT_EQ(m_store.readString(SettingsRoot::CurrentUser, u"Software\\Talvenor", u"LangID"),
              std::nullopt);
}

TEST_F(SettingsStoreTest, RootsAreSeparateAndNeverFallBack)
{
    ASSERT_TRUE(
        m_store.writeDecimal(SettingsRoot::LocalMachine, u"Software\\Talvenor", u"LangID", 1028));
    EXPECT_EQ(m_store.readDecimal(SettingsRoot::LocalMachine, u"Software\\Talvenor", u"LangID"),
              1028);
    // A value written under LocalMachine is not visible through CurrentUser.
    EXPECT_EQ(m_store.readDecimal(SettingsRoot::CurrentUser, u"Software\\Talvenor", u"LangID"),
              std::nullopt);
}

TEST_F(SettingsStoreTest, DecimalStringsReadLikeAtoi)
{
    // Leading blanks are skipped, and parsing stops at the first non-digit. Text with no digits
    // reads as 0. Out-of-range numbers clamp to the int limits.
    const std::pair<const char*, int> cases[] = {
        {"9", 9},
        {"  12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-3", -3},
        {"+4", 4},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) {
        // The value is written as text each time, to show that readDecimal parses string values.
        m_store.writeString(SettingsRoot::LocalMachine, u"SOFTWARE\\Talvenor\\Lumeris",
                            u"Event_Error", QString::fromUtf8(text));
        EXPECT_EQ(m_store.readDecimal(SettingsRoot::LocalMachine, u"SOFTWARE\\Talvenor\\Lumeris",
                                      u"Event_Error"),
                  expected)
            << text;
    }
}

TEST_F(SettingsStoreTest, DwordsMustBeUnsigned32BitNumbers)
{
    const auto read = [&] {
        return m_store.readDword(SettingsRoot::LocalMachine, u"Software\\Talvenor\\Lumeris",
                                 u"Model");
    };
    // A value that was never written reads as nullopt, not 0.
    EXPECT_EQ(read(), std::nullopt);
    ASSERT_TRUE(m_store.writeDword(SettingsRoot::LocalMachine, u"Software\\Talvenor\\Lumeris",
                                   u"Model", 4294967295u));
    EXPECT_EQ(read(), 4294967295u);
    // A non-number, a number one past 32 bits, and a negative number are each rejected.
    for (const char* text : {"x", "4294967296", "-1"}) {
        m_store.writeString(SettingsRoot::LocalMachine, u"Software\\Talvenor\\Lumeris", u"Model",
                            QString::fromUtf8(text));
        EXPECT_EQ(read(), std::nullopt) << text;
    }
}

TEST_F(SettingsStoreTest, SeesValuesChangedByAnotherProcess)
{
    const auto read = [&] {
        return m_store.readDecimal(SettingsRoot::LocalMachine, u"SOFTWARE\\Talvenor\\Lumeris",
                                   u"Event_Error");
    };
    ASSERT_TRUE(m_store.writeString(SettingsRoot::LocalMachine, u"SOFTWARE\\Talvenor\\Lumeris",
                                    u"Event_Error", QStringLiteral("1")));
    EXPECT_EQ(read(), 1);

    const QString file = m_scope.machineFolder() + QStringLiteral("/Talvenor/Lumeris.conf");
    // The file stores the first path segment as the INI group and joins the rest of the key path
    // and the value name with backslashes.
    testing_support::writeFile(file, "[SOFTWARE]\nTalvenor\\Lumeris\\Event_Error=2\n");
    // QSettings notices a change by size and modification time (in milliseconds); an edit
    // by hand comes long after our own write, so give the file a later time.
    QFile edited(file);
    ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
    ASSERT_TRUE(edited.setFileTime(QDateTime::currentDateTime().addSecs(1),
                                   QFileDevice::FileModificationTime));
    edited.close();
    EXPECT_EQ(read(), 2);
}

TEST_F(SettingsStoreTest, AValueThatCannotBeWrittenIsNotStored)
{
    // A folder where the settings file belongs makes every write fail.
    ASSERT_TRUE(QDir().mkpath(m_scope.userFolder() + QStringLiteral("/Talvenor/Lumeris.conf")));
    EXPECT_FALSE(m_store.writeString(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Lumeris",
                                     u"Skip", QStringLiteral("1")));
    // The failed write leaves nothing readable behind, not even in memory.
    EXPECT_EQ(
        m_store.readString(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Lumeris", u"Skip"),
        std::nullopt);
}
