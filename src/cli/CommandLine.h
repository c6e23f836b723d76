#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace cli {

// Exit statuses of lumeris-cli.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The options every command shares (--help, --log-level) around a command's own ones.
class CommandLine final
{
public:
    explicit CommandLine(const QString& description);

    QCommandLineParser& parser() { return m_parser; }
    // Parses the arguments (program name first) and applies --log-level. On a usage error
    // it reports to err and returns false; status then holds the exit status.
    bool parse(const QStringList& arguments, QTextStream& err, int& status);
    bool helpRequested() const { return m_parser.isSet(m_help); }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_logLevel;
};

// The value of a numeric option, or fallback when it is not set; false when not a
// number within [minimum, maximum] (reported to err).
bool numberOption(const QCommandLineParser& parser, const QString& name, int minimum, int maximum,
                  int fallback, int& value, QTextStream& err);

} // namespace cli
