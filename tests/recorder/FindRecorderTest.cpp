/*
 * Tests how installed recorder editions are found from machine-wide settings keys. install writes
 * an edition's DefaultPath and ExeFile values. FindRecorder and findSingleCameraRecorder then each
 * take the first present edition in their own order of preference. RecorderProgram joins folder
 * and executable name into filePath and counts as installed only when that path is a file.
 */
#include "recorder/FindRecorder.h"

#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

using platform::SettingsRoot;

namespace {

// Registry key names of the editions, and the values each installation writes.
void install(platform::SettingsStore& settings, const QString& edition)
{
    // Spelled as an installer might; key lookups ignore case.
    const QString key = QStringLiteral("SOFTWARE\\Talvenor\\") + edition;
    // The folder is the edition name lower-cased with spaces removed; an edition named "A B" would
    // get /opt/ab.
    const QString folder = QStringLiteral("/opt/") + edition.toLower().remove(u' ');
    ASSERT_TRUE(settings.writeString(SettingsRoot::LocalMachine, key, u"DefaultPath", folder));
    // ExeFile is the edition name plus .bin. The expected single-camera paths below end in .exe
    // with other spellings, so that lookup uses a fixed file name per edition instead of this
    // value.
    ASSERT_TRUE(settings.writeString(SettingsRoot::LocalMachine, key, u"ExeFile",
                                     edition + QStringLiteral(".bin")));
}

} // namespace

TEST(FindRecorder, TakesTheFirstInstalledEditionInEachOrder)
{
    struct Case
    {
        QStringList installed;
        QString exportAllProgram; // FindRecorder: DefaultPath, separator, ExeFile
        QString singleCameraProgram;
    };
    // In the second case the export-all lookup prefers the Standard key while the single-camera
    // lookup prefers Plus, so the two orders differ. In the third, both pick the plain key, and
    // the single-camera lookup names the Pro program in that folder.
    const Case cases[] = {
        {{QStringLiteral("Vidarium Lite")},
         QStringLiteral("/opt/vidariumlite/Vidarium Lite.bin"),
         QStringLiteral("/opt/vidariumlite/Vidarium lite.exe")},
        {{QStringLiteral("Vidarium Plus"), QStringLiteral("Vidarium Standard")},
         QStringLiteral("/opt/vidariumstandard/Vidarium Standard.bin"),
         QStringLiteral("/opt/vidariumplus/Vidarium Plus.exe")},
        {{QStringLiteral("Vidarium Lite"), QStringLiteral("Vidarium")},
         QStringLiteral("/opt/vidarium/Vidarium.bin"),
         QStringLiteral("/opt/vidarium/Vidarium Pro.exe")},
        {{QStringLiteral("Vidarium Lite"), QStringLiteral("Vidarium Standard")},
         QStringLiteral("/opt/vidariumstandard/Vidarium Standard.bin"),
         QStringLiteral("/opt/vidariumstandard/Vidarium Standard.exe")},
    };
    for (const Case& c : cases) {
        // Made anew in each iteration and before the store, so every case starts with only its own
        // editions; the single-edition first case depends on that.
        testing_support::TestSettingsScope scope;
        platform::SettingsStore settings;
        for (const QString& edition : c.installed)
            install(settings, edition);
        const auto all = recorder::FindRecorder(settings);
        ASSERT_TRUE(all) << c.installed.join(u',').toStdString();
        EXPECT_EQ(all->filePath(), c.exportAllProgram);
        // DefaultPath was written without a trailing slash, so FindRecorder adds it; the expected
        // filePath is folder, separator, name.
        EXPECT_TRUE(all->folder.endsWith(u'/'));
        const auto single = recorder::findSingleCameraRecorder(settings);
        ASSERT_TRUE(single);
        EXPECT_EQ(single->filePath(), c.singleCameraProgram);
    }
}

TEST(FindRecorder, NoKeyFindsNothingAndAKeyWithoutValuesStartsNothing)
{
    testing_support::TestSettingsScope scope;
    platform::SettingsStore settings;
    // With no keys at all, neither lookup finds anything.
    EXPECT_FALSE(recorder::FindRecorder(settings));
    EXPECT_FALSE(recorder::findSingleCameraRecorder(settings));

    // Other keys and the user scope do not count.
    ASSERT_TRUE(settings.writeString(SettingsRoot::LocalMachine, u"Software\\Talvenor\\Lumeris",
                                     u"DefaultPath", QStringLiteral("/opt/x")));
    ASSERT_TRUE(settings.writeString(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Vidarium",
                                     u"DefaultPath", QStringLiteral("/opt/x")));
    EXPECT_FALSE(recorder::FindRecorder(settings));

    // The key exists, but neither value does: found, with nothing to start.
    ASSERT_TRUE(settings.writeString(SettingsRoot::LocalMachine,
                                     u"Software\\Talvenor\\Vidarium Plus", u"Version",
                                     QStringLiteral("3")));
    // With no DefaultPath, filePath is empty rather than a lone separator followed by nothing.
    const auto found = recorder::FindRecorder(settings);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, QString());
    EXPECT_EQ(found->executableName, QString());
    EXPECT_EQ(found->filePath(), QString());
    const auto single = recorder::findSingleCameraRecorder(settings);
    ASSERT_TRUE(single);
    // The single-camera lookup still gives the edition's fixed program name, but with no folder
    // its filePath is empty as well.
    EXPECT_EQ(single->executableName, QStringLiteral("Vidarium Plus.exe"));
    EXPECT_EQ(single->filePath(), QString());
}

// Only a program file that is there counts as installed: the key alone may be all that an
// uninstalled edition left behind.
TEST(FindRecorder, InstalledMeansTheProgramFileIsThere)
{
    QTemporaryDir folder;
    // A real file for the installed case, and a directory carrying a program's name, to show that
    // a directory does not count.
    testing_support::writeFile(folder.filePath(QStringLiteral("Vidarium lite.exe")), "program");
    QDir(folder.path()).mkdir(QStringLiteral("Vidarium Pro.exe"));
    // Folders carry a trailing separator, as FindRecorder gives them.
    const QString withSeparator = folder.path() + u'/';
    struct Case
    {
        QString folder;
        QString executableName;
        bool installed;
    };
    const Case cases[] = {
        {withSeparator, QStringLiteral("Vidarium lite.exe"), true},
        {withSeparator, QStringLiteral("Vidarium Plus.exe"), false}, // no such file
        {withSeparator, QStringLiteral("Vidarium Pro.exe"), false},  // a folder of that name
        {withSeparator, QString(), false},
        {QString(), QStringLiteral("Vidarium lite.exe"), false},
    };
    // The last two cases show that an empty folder or an empty name is never installed, even when
    // the other half names a real file.
    for (const Case& c : cases) {
        const recorder::RecorderProgram program{.folder = c.folder,
                                                .executableName = c.executableName};
        EXPECT_EQ(program.isInstalled(), c.installed) << program.filePath().toStdString();
    }
}
