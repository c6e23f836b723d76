#include "GapMeter.h"

#include <algorithm>

namespace bench {

namespace {

constexpr int kTickMs = 10;

} // namespace

GapMeter::GapMeter(QTextStream& out) : m_out(out)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 gap = m_sinceTick.restart();
        m_largestMs = std::max(m_largestMs, gap);
        if (gap > kGoalMs)
            m_out << "  gap of " << gap << " ms ending at " << m_sinceStart.elapsed() << " ms\n";
    });
    m_timer.start(kTickMs);
    m_sinceTick.start();
    m_sinceStart.start();
}

qint64 GapMeter::takeLargestMs()
{
    const qint64 largest = m_largestMs;
    m_largestMs = 0;
    return largest;
}

} // namespace bench
