// GLib lives in this file and UpnpControlPoint.cpp only; the build's QT_NO_KEYWORDS keeps
// Qt's macros away from GLib's headers.
#include "discovery/GLibMessages.h"

#include "base/DiagnosticLog.h"

#include <glib.h>
#include <mutex>
#include <QByteArray>

namespace discovery {
namespace {

QByteArray fieldValue(const GLogField* fields, gsize count, const char* key)
{
    for (gsize i = 0; i < count; ++i) {
        if (g_strcmp0(fields[i].key, key) != 0 || !fields[i].value)
            continue;
        const auto* text = static_cast<const char*>(fields[i].value);
        return fields[i].length < 0 ? QByteArray(text) : QByteArray(text, fields[i].length);
    }
    return {};
}

const char* levelName(GLogLevelFlags level)
{
    switch (level & G_LOG_LEVEL_MASK) {
    case G_LOG_LEVEL_ERROR:
        return "ERROR";
    case G_LOG_LEVEL_CRITICAL:
        return "CRITICAL";
    case G_LOG_LEVEL_WARNING:
        return "WARNING";
    case G_LOG_LEVEL_MESSAGE:
        return "Message";
    case G_LOG_LEVEL_INFO:
        return "INFO";
    default:
        return "DEBUG";
    }
}

GLogWriterOutput writeToDiagnosticLog(GLogLevelFlags level, const GLogField* fields, gsize count,
                                      gpointer userData)
{
    QByteArray domain = fieldValue(fields, count, "GLIB_DOMAIN");
    // Debug and info messages only when G_MESSAGES_DEBUG asks for them, as GLib does.
    if (g_log_writer_default_would_drop(level, domain.isEmpty() ? nullptr : domain.constData()))
        return G_LOG_WRITER_HANDLED;
    if (domain.isEmpty())
        domain = "GLib";
    base::DebugLog(1, "Lumeris::%s-%s **: %s\r\n", domain, levelName(level),
                   fieldValue(fields, count, "MESSAGE"));
    const bool fatal = (level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) != 0;
    return fatal ? g_log_writer_default(level, fields, count, userData) : G_LOG_WRITER_HANDLED;
}

} // namespace

void routeGLibMessagesToDiagnosticLog()
{
    // GLib accepts one writer per process.
    static std::once_flag installed;
    std::call_once(installed,
                   [] { g_log_set_writer_func(&writeToDiagnosticLog, nullptr, nullptr); });
}

} // namespace discovery
