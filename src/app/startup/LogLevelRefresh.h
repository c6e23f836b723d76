#pragma once

#include <chrono>
#include <QTimer>

namespace platform {
class SettingsStore;
}

namespace app {

// Re-reads the diagnostic log threshold periodically (every 60 seconds in the program),
// so that a changed "Event_Error" takes effect without a restart. Runs on the thread
// that starts it.
class LogLevelRefresh final
{
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod = std::chrono::seconds(60);

    explicit LogLevelRefresh(const platform::SettingsStore& settings,
                             std::chrono::milliseconds period = kDefaultPeriod);
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace app
