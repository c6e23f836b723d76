#pragma once

#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

namespace bench {

// Largest time between two ticks of a 10 ms timer on the thread that makes it: how long
// that thread went without serving its events. Beside each gap, the processor time the
// thread itself used in it: a gap much longer than that was spent waiting (for a processor
// on a busy machine, the X server, a lock). Every gap above the goal is reported with its
// time, to be matched with the diagnostic log.
class GapMeter final
{
public:
    static constexpr qint64 kGoalMs = 50;

    struct Gaps
    {
        qint64 largestMs = 0;     // the largest gap
        qint64 largestBusyMs = 0; // the thread's own processor time in that gap
        qint64 mostBusyMs = 0;    // the most processor time the thread used in any one gap
    };

    explicit GapMeter(QTextStream& out);
    // The figures since the last call.
    Gaps take();

private:
    void tick();

    QTextStream& m_out;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceStart;
    qint64 m_busyAtTickNs = 0;
    Gaps m_gaps;
};

// "largest UI gap X ms (busy Y ms), most busy Z ms"
QTextStream& operator<<(QTextStream& out, const GapMeter::Gaps& gaps);

} // namespace bench
