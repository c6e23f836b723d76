#pragma once

#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

namespace bench {

// Largest time between two ticks of a 10 ms timer on the thread that makes it: how long
// that thread went without serving its events. Every gap above the goal is reported with
// its time, to be matched with the diagnostic log.
class GapMeter final
{
public:
    static constexpr qint64 kGoalMs = 50;

    explicit GapMeter(QTextStream& out);
    // The largest gap since the last call.
    qint64 takeLargestMs();

private:
    QTextStream& m_out;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceStart;
    qint64 m_largestMs = 0;
};

} // namespace bench
