/*
 * Shared command line handling. CommandLine owns a parser with --help and --log-level, and each
 * command adds its own options, plus --wait through addWaitOption, before calling parse.
 * waitMilliseconds reads --wait only after parse has run. numberOption checks each numeric option
 * the same way and reports a bad value to err.
 */
#include "cli/CommandLine.h"

#include "base/DiagnosticLog.h"

namespace cli {

CommandLine::CommandLine(const QString& description)
    : m_help({QStringLiteral("h"), QStringLiteral("help")},
             QStringLiteral("Show this help and exit.")),
      m_logLevel(QStringLiteral("log-level"),
                 QStringLiteral("Diagnostic output on stderr: 0 none, 1 protocol traces, 2 also "
                                "user actions and errors. Overrides the machine setting "
                                "Event_Error."),
                 QStringLiteral("N"))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOptions({m_help, m_logLevel});
}

namespace {
// Caps --wait at one hour, so seconds * 1000 stays at most 3600000 and fits in an int.
constexpr int kMaxWaitSeconds = 3600;
}

void CommandLine::addWaitOption(int defaultSeconds)
{
    // Kept for waitMilliseconds, which uses it when --wait is not given.
    m_defaultWaitSeconds = defaultSeconds;
    m_parser.addOption(
        {QStringLiteral("wait"),
         QStringLiteral("Seconds to search for cameras (default %1).").arg(defaultSeconds),
         QStringLiteral("SECONDS")});
}

std::optional<int> CommandLine::parse(const QStringList& arguments, QTextStream& out,
                                      QTextStream& err)
{
    if (!m_parser.parse(arguments)) {
        err << "lumeris-cli: " << m_parser.errorText() << "\n";
        return kExitUsage;
    }
    int level = 0;
    // The fallback -1 lies below the minimum of 0, so it marks an absent --log-level and the
    // current level stays as it is.
    if (!numberOption(m_parser, QStringLiteral("log-level"), 0, 1000, -1, level, err))
        return kExitUsage;
    if (level >= 0)
        base::DiagnosticLog::instance().setLevel(level);
    // Checked after --log-level, so a level given together with --help still takes effect.
    if (m_parser.isSet(m_help)) {
        out << m_parser.helpText();
        return kExitSuccess;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::waitMilliseconds(QTextStream& err) const
{
    int seconds = 0;
    if (!numberOption(m_parser, QStringLiteral("wait"), 1, kMaxWaitSeconds, m_defaultWaitSeconds,
                      seconds, err))
        return std::nullopt;
    // For example, --wait 30 gives 30000.
    return seconds * 1000;
}

bool numberOption(const QCommandLineParser& parser, const QString& name, int minimum, int maximum,
                  int fallback, int& value, QTextStream& err)
{
    // Set first so that value holds fallback whenever the option is absent.
    value = fallback;
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    value = parser.value(name).toInt(&ok);
    // Both a failed conversion and an out-of-range number are refused. With the range 1 to 3600,
    // "abc", "0" and "4000" all fail.
    if (ok && value >= minimum && value <= maximum)
        return true;
    err << "lumeris-cli: --" << name << " needs a number from " << minimum << " to " << maximum
        << ", not \"" << parser.value(name) << "\"\n";
    return false;
}

} // namespace cli
