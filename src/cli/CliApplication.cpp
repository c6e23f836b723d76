/*
 * Entry point of the command line tool. runCli finds the command word and passes all the arguments
 * to that command's function, which parses them again with its own options. With no known command
 * it parses only the shared options plus --version. It then prints the version, or an
 * unknown-command error with the help, or the help alone. The second runCli binds the streams to
 * stdout and stderr.
 */
#include "cli/CliApplication.h"

#include "app/startup/ApplicationState.h"
#include "cli/BatchCommand.h"
#include "cli/ConfigureCommand.h"
#include "cli/SearchCommand.h"
#include "platform/ProductVersion.h"

#include <cstdio>

namespace cli {
namespace {

const QString kDescription =
    QStringLiteral("Finds and sets up Talvenor network cameras on the local network.\n"
                   "The same engine as LumerisWizard, without windows.\n\n"
                   "Commands:\n"
                   "  search      list the cameras on the network\n"
                   "  configure   set up one camera as the wizard would\n"
                   "  batch       configure or upgrade the cameras of a camera settings file\n"
                   "  export-settings  write a camera settings file of the cameras found\n"
                   "Run \"lumeris-cli COMMAND --help\" for a command's options.");

using Command = int (*)(const QStringList&, QTextStream&, QTextStream&);

// Returns null for an empty or unrecognised name, which sends runCli to the general parse.
Command commandNamed(const QString& name)
{
    if (name == u"search")
        return &runSearchCommand;
    if (name == u"configure")
        return &runConfigureCommand;
    if (name == u"batch")
        return &runBatchCommand;
    if (name == u"export-settings")
        return &runExportSettingsCommand;
    return nullptr;
}

// The first argument that is not an option (or an option's value) names the command.
QString commandName(const QStringList& arguments)
{
    // Starts at 1 to skip the program name. --log-level is the only option whose value is skipped,
    // so "--log-level 2 search" gives search, while "--wait 5 search" gives 5.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--log-level") {
            ++i;
            continue;
        }
        if (!argument.startsWith(u'-'))
            return argument;
    }
    return QString();
}

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString name = commandName(arguments);
    // The command gets the full argument list, including the command word, and does all of its own
    // parsing and reporting.
    if (Command command = commandNamed(name))
        return command(arguments, out, err);

    CommandLine commandLine(kDescription);
    QCommandLineParser& parser = commandLine.parser();
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Show the product version and exit."));
    parser.addOption(versionOption);
    // Help requests and parse errors end here with the status parse chose.
    if (const std::optional<int> status = commandLine.parse(arguments, out, err))
        return *status;
    if (parser.isSet(versionOption)) {
        out << app::productVersionText(platform::productVersion()) << "\n";
        return kExitSuccess;
    }
    // A word that names no command is a usage error (status 2). No word at all prints the help and
    // succeeds.
    if (!name.isEmpty()) {
        err << "lumeris-cli: unknown command \"" << name << "\"\n\n";
        err << parser.helpText();
        return kExitUsage;
    }
    out << parser.helpText();
    return kExitSuccess;
}

int runCli(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCli(arguments, out, err);
}

} // namespace cli
