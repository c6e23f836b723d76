/*
 * Restarts simulated cameras by running CAMSIM_START_FLEET with a --restart pair per name, then
 * the lab, fleet file and output folder taken from the environment, succeeding only on exit status
 * 0.
 */
#include "support/CamsimRestart.h"

#include "support/RunProgram.h"

#include <gtest/gtest.h>

namespace testing_support {

bool restartCameras(const QStringList& names)
{
    QStringList arguments;
    for (const QString& name : names)
        arguments << QStringLiteral("--restart") << name;
    arguments << qEnvironmentVariable("LAB") << qEnvironmentVariable("CAMSIM_FLEET")
              << qEnvironmentVariable("CAMSIM_OUT");
    const int status = runProgram(QStringLiteral(CAMSIM_START_FLEET), arguments);
    EXPECT_EQ(status, 0) << "start-fleet could not restart " << names.join(u' ').toStdString();
    return status == 0;
}

} // namespace testing_support
