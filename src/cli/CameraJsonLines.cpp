/*
 * Turns the session's cameraAdded and cameraUpdated signals into compact JSON lines. Each signal
 * looks the camera up by MAC and builds its fields with cameraJson. printLine then adds the event
 * name, the elapsed milliseconds and the UTC time, and writes and flushes the line. m_printed
 * keeps the fields last printed for each MAC so that a repeated update prints nothing. printEnd
 * writes the closing line through the same printLine.
 */
#include "cli/CameraJsonLines.h"

#include "app/session/WizardSession.h"
#include "cli/CameraReport.h"

#include <QDateTime>
#include <QJsonDocument>

namespace cli {

CameraJsonLines::CameraJsonLines(app::WizardSession& session, QTextStream& out)
    : m_session(session), m_out(out)
{
    // Started before the connections so that "ms" counts from construction.
    m_sinceStart.start();
    // The lambdas capture this, and the destructor disconnects both so that no later signal
    // reaches a destroyed object.
    m_added = QObject::connect(&session, &app::WizardSession::cameraAdded,
                               [this](const QString& mac) { print(mac, Event::Added); });
    m_updated = QObject::connect(&session, &app::WizardSession::cameraUpdated,
                                 [this](const QString& mac) { print(mac, Event::Updated); });
}

CameraJsonLines::~CameraJsonLines()
{
    QObject::disconnect(m_added);
    QObject::disconnect(m_updated);
}

// An update that changes nothing shown (the same reply once more) prints nothing.
void CameraJsonLines::print(const QString& mac, Event event)
{
    const std::optional<discovery::CameraRecord> camera = m_session.camera(mac);
    // A MAC the session does not list prints nothing.
    if (!camera)
        return;
    const QJsonObject fields = cameraJson(*camera);
    // An added event always prints. An unknown MAC gives an empty object from value(), and that
    // never equals the non-empty cameraJson result.
    if (event == Event::Updated && m_printed.value(mac) == fields)
        return;
    m_printed.insert(mac, fields);
    printLine(fields, event == Event::Added ? QStringLiteral("added") : QStringLiteral("updated"));
}

void CameraJsonLines::printEnd(qint64 dropped)
{
    printLine({{QStringLiteral("dropped"), dropped}}, QStringLiteral("end"));
}

void CameraJsonLines::printLine(QJsonObject line, const QString& event)
{
    line.insert(QStringLiteral("event"), event);
    line.insert(QStringLiteral("ms"), m_sinceStart.elapsed());
    line.insert(QStringLiteral("time"),
                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // Flushing each line lets a script reading the output see it at once.
    m_out << QJsonDocument(line).toJson(QJsonDocument::Compact) << "\n" << Qt::flush;
}

} // namespace cli
