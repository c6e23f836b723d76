#pragma once

#include "base/DiagnosticLog.h"
#include "platform/DebugOutput.h"
#include "support/TestSettingsScope.h"

#include <QString>
#include <QStringList>

namespace testing_support {

// Collects every diagnostic message (levels 1 and 2) while it lives. The settings scopes
// point at temporary folders so that the log never reads the real machine settings.
class LogCapture final
{
public:
    LogCapture()
    {
        base::DiagnosticLog::instance().setLevel(2);
        base::DiagnosticLog::instance().setSink([this](const QString& line) { m_lines << line; });
    }
    ~LogCapture()
    {
        base::DiagnosticLog::instance().setSink(&platform::writeDebugOutput);
        base::DiagnosticLog::instance().setLevel(0);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList matching;
        for (const QString& line : m_lines) {
            if (line.startsWith(prefix))
                matching << line;
        }
        return matching;
    }

private:
    TestSettingsScope m_settings;
    QStringList m_lines;
};

} // namespace testing_support
