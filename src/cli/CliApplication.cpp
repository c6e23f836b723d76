#include "cli/CliApplication.h"

#include "app/ApplicationState.h"
#include "app/DiagnosticLog.h"
#include "platform/ProductVersion.h"

#include <cstdio>
#include <QCommandLineParser>

namespace cli {
namespace {

const QString kDescription =
    QStringLiteral("Finds and sets up Talvenor network cameras on the local network.\n"
                   "The same engine as LumerisWizard, without windows.");

// Applies --log-level; false when its value is not a number from 0 up.
bool applyLogLevel(const QCommandLineParser& parser, const QCommandLineOption& option,
                   QTextStream& err)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const int level = parser.value(option).toInt(&ok);
    if (!ok || level < 0) {
        err << "lumeris-cli: --log-level needs a number from 0 up, not \"" << parser.value(option)
            << "\"\n";
        return false;
    }
    app::DiagnosticLog::instance().setLevel(level);
    return true;
}

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help and exit."));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Show the product version and exit."));
    const QCommandLineOption logLevelOption(
        QStringLiteral("log-level"),
        QStringLiteral("Diagnostic output on stderr: 0 none, 1 protocol traces, 2 also user "
                       "actions and errors. Overrides the machine setting Event_Error."),
        QStringLiteral("N"));
    parser.addOptions({helpOption, versionOption, logLevelOption});

    if (!parser.parse(arguments)) {
        err << "lumeris-cli: " << parser.errorText() << "\n";
        return kExitUsage;
    }
    if (!applyLogLevel(parser, logLevelOption, err))
        return kExitUsage;
    if (parser.isSet(versionOption)) {
        out << app::productVersionText(platform::productVersion()) << "\n";
        return kExitSuccess;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "lumeris-cli: unknown command \"" << parser.positionalArguments().first()
            << "\"\n\n";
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
