/*
 * Tests two platform calls. One tells whether a named instance is running, judged by a local
 * server listening under that name. The other opens a file with the desktop's default application
 * in a given working folder. The fixture keeps a QCoreApplication alive for each test.
 */
#include "platform/NamedInstance.h"
#include "platform/ShellOpen.h"
#include "support/EnvironmentScope.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

class RecorderPlatformTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
};

TEST_F(RecorderPlatformTest, ANamedInstanceRunsWhileItsServerListens)
{
    // A fresh UUID makes the name unique to this run, so a server left from another run cannot
    // make the first check true.
    const QString name =
        QStringLiteral("+lumeris-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_FALSE(platform::isNamedInstanceRunning(name));
    {
        QLocalServer server;
        ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
        EXPECT_TRUE(platform::isNamedInstanceRunning(name));
    }
    // Once the server is destroyed at the end of the block, the name no longer counts as running;
    // an empty name never does.
    EXPECT_FALSE(platform::isNamedInstanceRunning(name));
    EXPECT_FALSE(platform::isNamedInstanceRunning(QString()));
}

TEST_F(RecorderPlatformTest, ShellOpenStartsTheDefaultApplicationInTheFolder)
{
    // A stand-in for xdg-open on the search path records what it was asked to open.
    QTemporaryDir bin;
    QTemporaryDir work;
    const QString record = bin.filePath(QStringLiteral("opened.txt"));
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    // The script writes its working folder and first argument to a .part file, then renames it.
    // The record therefore appears only when complete, and the polling loop never reads half of
    // it.
    testing_support::writeFile(script, "#!/bin/sh\nprintf '%s|%s' \"$PWD\" \"$1\" > \"" +
                                           record.toUtf8() + ".part\" && mv \"" + record.toUtf8() +
                                           ".part\" \"" + record.toUtf8() + "\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    testing_support::EnvironmentScope environment{"PATH"};
    // Prepending the temporary folder puts this script ahead of any other xdg-open on the search
    // path.
    qputenv("PATH", bin.path().toUtf8() + ':' + qgetenv("PATH"));

    // An empty target is refused.
    EXPECT_FALSE(platform::shellOpen(QString(), work.path()));
    const QString target = work.filePath(QStringLiteral("Vidarium lite.exe"));
    ASSERT_TRUE(platform::shellOpen(target, work.path()));
    QElapsedTimer waited;
    waited.start();
    // The script may still be running when shellOpen returns, so the test polls for the record for
    // up to 10 seconds.
    while (!QFile::exists(record) && waited.elapsed() < 10000)
        QThread::msleep(20);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The folder is compared in canonical form, as the shell may report it with symbolic links
    // resolved.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QDir(work.path()).canonicalPath() + u'|' + target);
}
