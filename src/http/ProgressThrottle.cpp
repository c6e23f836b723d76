/*
 * Decides for each report whether a transfer's progress is passed on, keeping the last passed
 * percent and its time between calls.
 */
#include "http/ProgressThrottle.h"

namespace http {

bool ProgressThrottle::admit(const TransferProgress& progress, qint64 nowMs)
{
    if (progress.total <= 0)
        return false;
    const int percent = progress.percent();
    if (m_lastPercent) {
        if (percent <= *m_lastPercent)
            return false;
        // Completion skips only the wait, not the rising-percent test.
        if (!progress.complete() && nowMs - m_lastMs < kMinIntervalMs)
            return false;
    }
    m_lastPercent = percent;
    m_lastMs = nowMs;
    return true;
}

} // namespace http
