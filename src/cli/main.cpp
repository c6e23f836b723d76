/*
 * Starts the Qt core application and returns the command-line tool's exit code.
 */
#include "cli/CliApplication.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    return cli::runCli(application.arguments());
}
