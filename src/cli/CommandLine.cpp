#include "cli/CommandLine.h"

#include "app/DiagnosticLog.h"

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

bool CommandLine::parse(const QStringList& arguments, QTextStream& err, int& status)
{
    status = kExitUsage;
    if (!m_parser.parse(arguments)) {
        err << "lumeris-cli: " << m_parser.errorText() << "\n";
        return false;
    }
    int level = 0;
    if (!numberOption(m_parser, QStringLiteral("log-level"), 0, 1000, -1, level, err))
        return false;
    if (level >= 0)
        app::DiagnosticLog::instance().setLevel(level);
    status = kExitSuccess;
    return true;
}

bool numberOption(const QCommandLineParser& parser, const QString& name, int minimum, int maximum,
                  int fallback, int& value, QTextStream& err)
{
    value = fallback;
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    value = parser.value(name).toInt(&ok);
    if (ok && value >= minimum && value <= maximum)
        return true;
    err << "lumeris-cli: --" << name << " needs a number from " << minimum << " to " << maximum
        << ", not \"" << parser.value(name) << "\"\n";
    return false;
}

} // namespace cli
