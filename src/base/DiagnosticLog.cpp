/*
 * Implements the process-wide log: construction sets the debug output as the sink and reads the
 * threshold from the settings, and write passes a message to the sink only when accepts lets its
 * level through.
 */
#include "base/DiagnosticLog.h"

#include "base/AppIdentity.h"
#include "platform/DebugOutput.h"
#include "platform/SettingsStore.h"

namespace base {

DiagnosticLog& DiagnosticLog::instance()
{
    static DiagnosticLog log;
    return log;
}

DiagnosticLog::DiagnosticLog() : m_sink(&platform::writeDebugOutput)
{
    reloadLevel(platform::SettingsStore());
}

void DiagnosticLog::reloadLevel(const platform::SettingsStore& settings)
{
    const auto level = settings.readDecimal(platform::SettingsRoot::LocalMachine,
                                            machineProductKey(), u"Event_Error");
    // A missing value gives 0, which drops every level 1 and level 2 message.
    setLevel(level.value_or(0));
}

void DiagnosticLog::setSink(Sink sink)
{
    m_sink = std::move(sink);
}

void DiagnosticLog::write(int messageLevel, const QString& message)
{
    if (accepts(messageLevel))
        m_sink(message);
}

} // namespace base
