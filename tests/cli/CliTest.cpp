/*
 * Runs the command-line entry point in-process and checks its exit status and captured text for
 * help, version output with a log level, and malformed arguments. It also checks the one-line
 * format of the error-stream popup presenter. The log-level test changes the process-wide
 * DiagnosticLog singleton, so it sets a known level before the run.
 */
#include "base/DiagnosticLog.h"
#include "cli/CliApplication.h"
#include "cli/StderrPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

struct CliRun
{
    int status;
    QString out;
    QString err;
};

// Prepends a program name as argv[0] would be. QTextStream buffers its writes, so both streams are
// flushed before the strings are copied; without that the captured text could be short or empty.
CliRun run(const QStringList& arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status =
        cli::runCli(QStringList{QStringLiteral("lumeris-cli")} + arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

} // namespace

TEST(Cli, HelpNamesTheOptions)
{
    // An empty argument list is expected to behave like --help: success status and the same option
    // names in the output.
    for (const QStringList& arguments : {QStringList{QStringLiteral("--help")}, QStringList{}}) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.status, cli::kExitSuccess);
        EXPECT_TRUE(result.out.contains(QStringLiteral("--version")));
        EXPECT_TRUE(result.out.contains(QStringLiteral("--log-level <N>")));
    }
}

TEST(Cli, LogLevelSetsTheDiagnosticThreshold)
{
    // The log is shared by the whole test process, so it is set to 0 first; reading 2 afterwards
    // then shows the option took effect rather than a level left by another test.
    base::DiagnosticLog::instance().setLevel(0);
    const CliRun result =
        run({QStringLiteral("--log-level"), QStringLiteral("2"), QStringLiteral("--version")});
    EXPECT_EQ(result.status, cli::kExitSuccess);
    // The macro is pasted between string literals at compile time, so it must expand to a string
    // literal.
    EXPECT_EQ(result.out, QStringLiteral("v" LUMERIS_EXPECTED_VERSION "\n"));
    EXPECT_EQ(base::DiagnosticLog::instance().level(), 2);
}

TEST(Cli, BadInputIsAUsageError)
{
    // One case each: a non-number, a negative number, a missing value, an unknown option and a
    // stray word.
    const QStringList badInputs[] = {
        {QStringLiteral("--log-level"), QStringLiteral("high")},
        {QStringLiteral("--log-level"), QStringLiteral("-1")},
        {QStringLiteral("--log-level")},
        {QStringLiteral("--no-such-option")},
        {QStringLiteral("frobnicate")},
    };
    for (const QStringList& arguments : badInputs) {
        const CliRun result = run(arguments);
        // The joined arguments are streamed into the failure message so a failing case can be told
        // apart.
        EXPECT_EQ(result.status, cli::kExitUsage) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("lumeris-cli: ")))
            << result.err.toStdString();
    }
}

TEST(Cli, PopupsGoToTheErrorStream)
{
    QString err;
    QTextStream errStream(&err);
    cli::StderrPopupPresenter presenter(errStream);
    presenter.showWarning(QStringLiteral("LumerisWizard"), QStringLiteral("Config error!"));
    EXPECT_EQ(err, QStringLiteral("LumerisWizard: Config error!\n"));
}
