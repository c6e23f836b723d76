/*
 * Checks that once GLib messages are routed, those from gupnp-style log domains reach the
 * diagnostic log and never standard error.
 */
#include "discovery/GLibMessages.h"

#include "support/LogCapture.h"
#include "support/StandardErrorCapture.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <QByteArray>

namespace {

// Covers both the classic g_log path and the structured one, plus a debug message that must be
// dropped.
void emitGupnpLikeMessages()
{
    g_log("gupnp-control-point", G_LOG_LEVEL_WARNING,
          "Retrieving the description document failed: %s", "Could not connect");
    g_log_structured("gssdp", G_LOG_LEVEL_MESSAGE, "MESSAGE", "structured %d", 7);
    g_log("gupnp-context", G_LOG_LEVEL_DEBUG, "only with G_MESSAGES_DEBUG");
}

} // namespace

TEST(GLibMessagesTest, GLibMessagesGoToTheDiagnosticLogOnly)
{
    testing_support::LogCapture log;
    discovery::routeGLibMessagesToDiagnosticLog();
    discovery::routeGLibMessagesToDiagnosticLog(); // installs once: a second writer would abort

    testing_support::StandardErrorCapture standardError;
    ASSERT_TRUE(standardError.isCapturing());
    // Emits the same messages at level 1 and then 0; only the level-1 pass is expected to reach
    // the log.
    for (const int level : {1, 0}) {
        base::DiagnosticLog::instance().setLevel(level);
        emitGupnpLikeMessages();
    }
    const QByteArray printed = standardError.text();
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();

    // Level 1 takes the warning and the message once (at level 0 nothing); debug is dropped.
    EXPECT_EQ(log.lines(),
              QStringList({QStringLiteral("Lumeris::gupnp-control-point-WARNING **: Retrieving the "
                                          "description document failed: Could not connect\r\n"),
                           QStringLiteral("Lumeris::gssdp-Message **: structured 7\r\n")}));
}
