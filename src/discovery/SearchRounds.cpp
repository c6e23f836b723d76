/*
 * Paces a search one step per shot of a single-shot timer. start resets the cursor and arms the
 * timer. Each step reads the adapter list anew, sends on the adapter at the cursor, then re-arms
 * the timer with the step delay, or with the repeat period once the last adapter has had its turn.
 */
#include "discovery/SearchRounds.h"

namespace discovery {

QList<platform::NetworkAdapter> usableAdapters(const QList<platform::NetworkAdapter>& adapters)
{
    QList<platform::NetworkAdapter> usable;
    for (const platform::NetworkAdapter& adapter : adapters) {
        if (adapter.ipAddress != u"0.0.0.0")
            usable.append(adapter);
    }
    return usable;
}

SearchRounds::SearchRounds(platform::NetworkAdapterSource adapters, SendStep send,
                           SearchPacing pacing)
    : m_adapters(std::move(adapters)), m_send(std::move(send)), m_pacing(pacing)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { step(); });
}

void SearchRounds::start()
{
    m_timer.stop();
    m_cursor = 0;
    scheduleNext(m_pacing.firstStepMs);
}

void SearchRounds::step()
{
    const QList<platform::NetworkAdapter> adapters = usableAdapters(m_adapters());
    if (adapters.isEmpty()) {
        scheduleNext(m_pacing.stepMs);
        return;
    }
    // The adapter list can shrink between steps: a cursor of 2 with only two adapters now left
    // starts over at 0.
    if (m_cursor >= adapters.size())
        m_cursor = 0;
    const bool sent = m_send(adapters[m_cursor]);
    m_cursor = (m_cursor + 1) % adapters.size();
    // A failed send still moves the cursor on, so the next adapter gets the following step. A
    // finished pass with a repeat period of 0 leaves the timer stopped.
    if (!sent || m_cursor != 0)
        scheduleNext(m_pacing.stepMs);
    else if (m_repeatPeriodMs > 0)
        scheduleNext(m_repeatPeriodMs);
}

} // namespace discovery
