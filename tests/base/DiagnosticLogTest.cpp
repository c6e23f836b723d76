/*
 * Checks that the diagnostic log level, read from the Event_Error value under the local machine
 * settings key, decides which DebugLog calls reach the captured output. It also checks that
 * DebugLog fills %s and %d arguments without cutting long text, and that LogLevelRefresh rereads
 * the level on a timer. gtest builds a fresh fixture for each test, with its own log capture,
 * settings scope and store. Each level change goes through reloadLevel or setLevel on the shared
 * DiagnosticLog instance before anything is logged.
 */
#include "base/DiagnosticLog.h"

#include "app/startup/LogLevelRefresh.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

using base::DebugLog;
using base::DiagnosticLog;
using platform::SettingsRoot;

namespace {

class DiagnosticLogTest : public ::testing::Test
{
protected:
    // Stores value as the Event_Error string under the local machine key, which is where
    // reloadLevel and the refresh timer read the level from in these tests.
    void setEventError(const QString& value)
    {
        m_store.writeString(SettingsRoot::LocalMachine, u"SOFTWARE\\Talvenor\\Lumeris",
                            u"Event_Error", value);
    }

    testing_support::LogCapture m_log;
    testing_support::TestSettingsScope m_scope;
    platform::SettingsStore m_store;
};

} // namespace

TEST_F(DiagnosticLogTest, EventErrorSetsWhichLevelsAreWritten)
{
    struct Case
    {
        const char* eventError; // nullptr: value absent
        bool level1;
        bool level2;
    };
    // Each row gives the stored value and whether level 1 and level 2 lines get written. "1"
    // passes only level 1, "2" and the larger "7" pass both, and "0" or the non-numeric "junk"
    // pass neither.
    const Case cases[] = {
        {nullptr, false, false}, {"0", false, false}, {"1", true, false},
        {"2", true, true},       {"7", true, true},   {"junk", false, false},
    };
    // The absent row comes first, while nothing has been written yet. Later rows overwrite the
    // stored value and never delete it.
    for (const Case& c : cases) {
        if (c.eventError)
            setEventError(QString::fromLatin1(c.eventError));
        DiagnosticLog::instance().reloadLevel(m_store);
        // The capture keeps every earlier row's lines, so the count taken before logging lets the
        // checks look only at this row's output.
        const qsizetype logged = m_log.lines().size();
        DebugLog(1, "Lumeris::trace\r\n");
        DebugLog(2, "Lumeris::Click start button on welcome page.");
        const QStringList lines = m_log.lines().mid(logged);
        EXPECT_EQ(lines.contains(QStringLiteral("Lumeris::trace\r\n")), c.level1)
            << (c.eventError ? c.eventError : "absent");
        EXPECT_EQ(lines.contains(QStringLiteral("Lumeris::Click start button on welcome page.")),
                  c.level2)
            << (c.eventError ? c.eventError : "absent");
    }
}

TEST_F(DiagnosticLogTest, FormatsTextArgumentsAndKeepsLongMessagesWhole)
{
    const QString mac = QStringLiteral("00:11:22:AA:BB:CC");
    DebugLog(1, "Find camera %s(%s) from %s.\r\n", QStringLiteral("10.9.0.21"), mac, "Multicast");
    const QString longName(400, u'x');
    // A 400-character argument shows the formatted line is not cut short, because the expected
    // line holds longName whole.
    DebugLog(2, "Lumeris::%s (%d)\r\n", longName, 42);
    ASSERT_EQ(m_log.lines().size(), 2);
    EXPECT_EQ(m_log.lines()[0],
              QStringLiteral("Find camera 10.9.0.21(00:11:22:AA:BB:CC) from Multicast.\r\n"));
    EXPECT_EQ(m_log.lines()[1],
              QStringLiteral("Lumeris::") + longName + QStringLiteral(" (42)\r\n"));
}

TEST_F(DiagnosticLogTest, RefreshTimerReadsTheLevelAgain)
{
    int argc = 0;
    // The refresh timer only fires while events are processed, so a QCoreApplication must exist
    // and the loop below must pump events.
    QCoreApplication application(argc, nullptr);
    // The level is forced to 0 first, so reaching 2 can only come from the refresh rereading the
    // stored "2".
    DiagnosticLog::instance().setLevel(0);
    setEventError(QStringLiteral("2"));

    app::LogLevelRefresh refresh(m_store, std::chrono::milliseconds(10));
    refresh.start();
    QElapsedTimer waited;
    waited.start();
    // Waits at most five seconds, blocking for up to 50 ms per processEvents call, and stops as
    // soon as the level reads 2.
    while (DiagnosticLog::instance().level() != 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(DiagnosticLog::instance().level(), 2);
}
