#pragma once

#include <optional>
#include <QCommandLineParser>
#include <QTextStream>

namespace cli {

// Exit statuses of lumeris-cli.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitPlanProblems = 3; // a dry run found rows that would not run

// The options every command shares (--help, --log-level) around a command's own ones.
class CommandLine final
{
public:
    explicit CommandLine(const QString& description);

    QCommandLineParser& parser() { return m_parser; }
    // Adds --wait SECONDS (how long to search) with its default.
    void addWaitOption(int defaultSeconds);

    // Parses the arguments (program name first), applies --log-level and prints the help
    // when asked. Returns the exit status when the command ends here (help shown, or a
    // usage error reported to err), nothing when it is to run.
    std::optional<int> parse(const QStringList& arguments, QTextStream& out, QTextStream& err);
    // --wait in milliseconds; nothing (reported to err) when it is not a valid number.
    std::optional<int> waitMilliseconds(QTextStream& err) const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_logLevel;
    int m_defaultWaitSeconds = 0;
};

// The value of a numeric option, or fallback when it is not set; false when not a
// number within [minimum, maximum] (reported to err).
bool numberOption(const QCommandLineParser& parser, const QString& name, int minimum, int maximum,
                  int fallback, int& value, QTextStream& err);

} // namespace cli
