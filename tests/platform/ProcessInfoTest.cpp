/*
 * Checks two things. First, programFolder names the folder that holds the running test binary,
 * with a trailing '/'. Second, writeDebugOutput sends messages to standard error, adding a newline
 * only to a message that does not already end in one.
 */
#include "platform/DebugOutput.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QFileInfo>

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithTrailingSeparator)
{
    const QString folder = platform::programFolder();
    ASSERT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("platform_tests")))
        << folder.toStdString();
}

TEST(DebugOutput, WritesOneLinePerMessageToStandardError)
{
    testing::internal::CaptureStderr();
    platform::writeDebugOutput(QStringLiteral("Lumeris::Begin search IPCam\r\n"));
    platform::writeDebugOutput(QStringLiteral("Configurate IP camera — simple mode."));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Lumeris::Begin search IPCam\r\nConfigurate IP camera — simple mode.\n");
}
