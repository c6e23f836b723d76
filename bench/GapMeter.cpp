/*
 * A 10 ms QTimer calls tick, which takes the wall time since the previous tick and the thread's
 * processor time used over it; tick keeps the largest gap with its busy time, and the largest busy
 * time, until take returns them and starts afresh.
 */
#include "GapMeter.h"

#include <algorithm>
#include <sys/resource.h>
#include <utility>

namespace bench {

namespace {

constexpr int kTickMs = 10;
constexpr qint64 kNsPerMs = 1000000;

qint64 microsecondsOf(const timeval& time)
{
    return qint64(time.tv_sec) * 1000000 + time.tv_usec;
}

// User and system time of the calling thread.
qint64 threadProcessorNs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    // Microseconds times 1000 give nanoseconds; tick divides back to whole milliseconds, so 9.9 ms
    // of work counts as 9.
    return (microsecondsOf(usage.ru_utime) + microsecondsOf(usage.ru_stime)) * 1000;
}

} // namespace

GapMeter::GapMeter(QTextStream& out) : m_out(out)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start(kTickMs);
    m_sinceTick.start();
    m_sinceStart.start();
    m_busyAtTickNs = threadProcessorNs();
}

GapMeter::Gaps GapMeter::take()
{
    return std::exchange(m_gaps, Gaps{});
}

void GapMeter::tick()
{
    const qint64 gap = m_sinceTick.restart();
    const qint64 busyNs = threadProcessorNs();
    const qint64 busy = (busyNs - m_busyAtTickNs) / kNsPerMs;
    m_busyAtTickNs = busyNs;
    if (gap > m_gaps.largestMs)
        m_gaps = {.largestMs = gap, .largestBusyMs = busy, .mostBusyMs = m_gaps.mostBusyMs};
    m_gaps.mostBusyMs = std::max(m_gaps.mostBusyMs, busy);
    // Only gaps above kGoalMs are printed, stamped with the milliseconds since construction.
    if (gap > kGoalMs)
        m_out << "  gap of " << gap << " ms (busy " << busy << " ms) ending at "
              << m_sinceStart.elapsed() << " ms\n";
}

QTextStream& operator<<(QTextStream& out, const GapMeter::Gaps& gaps)
{
    return out << "largest UI gap " << gaps.largestMs << " ms (busy " << gaps.largestBusyMs
               << " ms), most busy " << gaps.mostBusyMs << " ms";
}

} // namespace bench
