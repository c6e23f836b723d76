/*
 * Wires a timer to reload the log threshold on each tick. The settings are captured by reference,
 * so they must outlive this object.
 */
#include "app/startup/LogLevelRefresh.h"

#include "base/DiagnosticLog.h"
#include "platform/SettingsStore.h"

namespace app {

LogLevelRefresh::LogLevelRefresh(const platform::SettingsStore& settings,
                                 std::chrono::milliseconds period)
{
    m_timer.setInterval(period);
    // Using the timer as the context object ends the connection when the timer is destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                     [&settings] { base::DiagnosticLog::instance().reloadLevel(settings); });
}

} // namespace app
