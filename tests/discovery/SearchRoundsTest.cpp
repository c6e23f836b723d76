/*
 * Runs SearchRounds on a real Qt event loop, with a fake adapter list and a send callback that
 * records each adapter's address and returns m_sendSucceeds. Each test sets the adapters, starts
 * the rounds and pumps events with runUntil or runFor, then checks which adapters were sent on, in
 * what order, and whether the rounds are still active.
 */
#include "discovery/SearchRounds.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

using discovery::SearchRounds;
using platform::NetworkAdapter;

namespace {

NetworkAdapter adapter(const char* address)
{
    NetworkAdapter entry;
    entry.ipAddress = QString::fromLatin1(address);
    return entry;
}

class SearchRoundsTest : public ::testing::Test
{
protected:
    // Runs the event loop until the condition holds or a generous bound passes.
    template <typename Condition> void runUntil(Condition done, int boundMs = 3000)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        // processEvents waits up to 10 ms for new events on each turn, so timers fire without a
        // busy spin, and the bound keeps a condition that never holds from hanging the test.
        while (!done() && elapsed.elapsed() < boundMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    void runFor(int ms)
    {
        // A condition that never holds turns runUntil into a plain wait of ms milliseconds.
        runUntil([] { return false; }, ms);
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    QList<NetworkAdapter> m_adapters;
    QStringList m_sentOn;
    bool m_sendSucceeds = true;
    SearchRounds m_rounds{[this] { return m_adapters; },
                          [this](const NetworkAdapter& a) {
                              m_sentOn.append(a.ipAddress);
                              return m_sendSucceeds;
                          },
                          discovery::SearchPacing{5, 20}};
};

} // namespace

TEST_F(SearchRoundsTest, OnePassOverUsableAdaptersThenQuiet)
{
    m_adapters = {adapter("10.9.0.10"), adapter("0.0.0.0"), adapter("10.10.0.10")};
    m_rounds.start();
    runUntil([&] { return m_sentOn.size() >= 2; });
    runFor(150); // no further pass without repetition
    EXPECT_EQ(m_sentOn, (QStringList{QStringLiteral("10.9.0.10"), QStringLiteral("10.10.0.10")}));
    EXPECT_FALSE(m_rounds.isActive());
}

TEST_F(SearchRoundsTest, RepeatsPassesAndRestartsAtTheFirstAdapter)
{
    m_adapters = {adapter("10.9.0.10"), adapter("10.10.0.10")};
    // With a repeat set, passes follow one another and each starts again at the first adapter.
    m_rounds.setRepeat(30);
    m_rounds.start();
    runUntil([&] { return m_sentOn.size() >= 5; });
    m_rounds.stop();
    EXPECT_EQ(m_sentOn.mid(0, 5),
              (QStringList{QStringLiteral("10.9.0.10"), QStringLiteral("10.10.0.10"),
                           QStringLiteral("10.9.0.10"), QStringLiteral("10.10.0.10"),
                           QStringLiteral("10.9.0.10")}));

    // A new start begins with the first adapter again.
    m_sentOn.clear();
    m_rounds.setRepeat(0);
    m_rounds.start();
    runUntil([&] { return !m_sentOn.isEmpty(); });
    EXPECT_EQ(m_sentOn.value(0), QStringLiteral("10.9.0.10"));
}

TEST_F(SearchRoundsTest, RetriesWhileNoAdapterIsUsable)
{
    m_adapters = {adapter("0.0.0.0")};
    m_rounds.start();
    runFor(60);
    EXPECT_TRUE(m_sentOn.isEmpty());
    // With no usable adapter the rounds keep retrying instead of ending, so an adapter that
    // appears later is still reached.
    EXPECT_TRUE(m_rounds.isActive()); // still trying

    m_adapters = {adapter("10.9.0.10")}; // the cable is plugged in
    runUntil([&] { return !m_sentOn.isEmpty(); });
    EXPECT_EQ(m_sentOn, QStringList{QStringLiteral("10.9.0.10")});
}

TEST_F(SearchRoundsTest, RetriesAfterAFailedSend)
{
    m_adapters = {adapter("10.9.0.10")};
    m_sendSucceeds = false;
    m_rounds.start();
    runUntil([&] { return m_sentOn.size() >= 3; });
    EXPECT_GE(m_sentOn.size(), 3);
    // Once a send succeeds, the rounds end because no repeat is set.
    m_sendSucceeds = true;
    runUntil([&] { return !m_rounds.isActive(); });
    EXPECT_FALSE(m_rounds.isActive());
}
