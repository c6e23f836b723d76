#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QMetaObject>
#include <QString>
#include <QTextStream>

namespace app {
class WizardSession;
}

namespace cli {

// lumeris-cli search --json-lines: one JSON object on a line of its own for each camera the
// session lists, as soon as it is listed, and again whenever what is shown of it changes,
// so that a script can follow a search live. Besides the camera's fields each object has
// "event" ("added" or "updated"), "ms" (milliseconds since the search started) and "time"
// (UTC, ISO 8601 with milliseconds, to match other logs). The search's last line has
// "event" "end", "ms", "time" and "dropped" (the replies the PC dropped unread).
class CameraJsonLines final
{
public:
    // Made when the search starts: "ms" counts from here.
    CameraJsonLines(app::WizardSession& session, QTextStream& out);
    ~CameraJsonLines();
    CameraJsonLines(const CameraJsonLines&) = delete;
    CameraJsonLines& operator=(const CameraJsonLines&) = delete;

    // The last line, once the search has ended.
    void printEnd(qint64 dropped);

private:
    enum class Event
    {
        Added,
        Updated,
    };
    void print(const QString& mac, Event event);
    void printLine(QJsonObject line, const QString& event);

    app::WizardSession& m_session;
    QTextStream& m_out;
    QElapsedTimer m_sinceStart;
    QHash<QString, QJsonObject> m_printed; // the camera fields last printed, by MAC
    QMetaObject::Connection m_added;
    QMetaObject::Connection m_updated;
};

} // namespace cli
