#pragma once

#include "platform/NetworkAdapters.h"

#include <functional>
#include <QList>
#include <QTimer>

namespace discovery {

// The delays between a search's steps: 100 ms before the first, 2 s between the others.
struct SearchPacing
{
    int firstStepMs = 100;
    int stepMs = 2000;
};

// Paces a search's requests over the PC's adapters: one request per adapter, 2 s apart,
// the first 100 ms after the start; after the last adapter the pass ends, and a new one
// follows after the repeat period when repeating is on. Adapters without an address are
// left out; when there is no usable adapter, or the request could not be sent, the step
// is tried again after 2 s. Runs on the thread that owns it.
class SearchRounds final
{
public:
    // Sends one request on the adapter; false when the endpoint could not be opened or
    // the request not sent.
    using SendStep = std::function<bool(const platform::NetworkAdapter&)>;

    SearchRounds(platform::NetworkAdapterSource adapters, SendStep send,
                 SearchPacing pacing = SearchPacing());
    SearchRounds(const SearchRounds&) = delete;
    SearchRounds& operator=(const SearchRounds&) = delete;

    void start();
    void stop() { m_timer.stop(); }
    void setRepeat(int periodMs) { m_repeatPeriodMs = periodMs; }
    bool isActive() const { return m_timer.isActive(); }

private:
    void step();
    void scheduleNext(int delayMs) { m_timer.start(delayMs); }

    platform::NetworkAdapterSource m_adapters;
    SendStep m_send;
    SearchPacing m_pacing;
    QTimer m_timer;
    int m_cursor = 0;
    int m_repeatPeriodMs = 0; // 0: no repetition
};

// The adapters a search uses: every adapter with an address.
QList<platform::NetworkAdapter> usableAdapters(const QList<platform::NetworkAdapter>& adapters);

} // namespace discovery
