#pragma once

#include <atomic>
#include <functional>
#include <QByteArray>
#include <QString>
#include <tuple>
#include <type_traits>

namespace platform {
class SettingsStore;
}

namespace base {

// The diagnostic log: messages at level 1 (protocol and search traces) or 2 (user
// actions, timings, errors) reach the debug output when their level does not exceed the
// threshold read from the machine setting "Event_Error" (0, no output, when missing).
// Usable from any thread.
class DiagnosticLog final
{
public:
    using Sink = std::function<void(const QString&)>;

    // The process-wide log; its threshold is read from the settings when first used.
    static DiagnosticLog& instance();

    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    int level() const { return m_level.load(); }
    void setLevel(int level) { m_level.store(level); }
    bool accepts(int messageLevel) const { return messageLevel <= level(); }

    // Reads "Event_Error" again; a missing or unreadable value gives 0.
    void reloadLevel(const platform::SettingsStore& settings);

    // Replaces where messages go (the debug output by default).
    void setSink(Sink sink);

    // Writes the message whole when its level is accepted.
    void write(int messageLevel, const QString& message);

private:
    DiagnosticLog();
    std::atomic<int> m_level{0};
    Sink m_sink;
};

namespace detail {

inline QByteArray printfArgument(const QString& text)
{
    return text.toUtf8();
}
inline QByteArray printfArgument(const QByteArray& text)
{
    return text;
}
inline const char* printfArgument(const char* text)
{
    return text;
}
template <typename T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> T printfArgument(T value)
{
    return value;
}

inline const char* printfValue(const QByteArray& text)
{
    return text.constData();
}
template <typename T> T printfValue(T value)
{
    return value;
}

} // namespace detail

// printf-style formatting in which QString and QByteArray arguments stand for "%s".
template <typename... Args> QString formatMessage(const char* format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return QString::fromUtf8(format);
    } else {
        const auto held = std::make_tuple(detail::printfArgument(args)...);
        return std::apply(
            [format](const auto&... values) {
                return QString::asprintf(format, detail::printfValue(values)...);
            },
            held);
    }
}

// Writes a formatted message to the process-wide diagnostic log.
template <typename... Args> void DebugLog(int level, const char* format, const Args&... args)
{
    DiagnosticLog& log = DiagnosticLog::instance();
    if (log.accepts(level))
        log.write(level, formatMessage(format, args...));
}

} // namespace base
