#include "StateDump.h"

#include "CameraJsonWriter.h"
#include "CameraState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>

namespace camsim {

namespace {
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}
} // namespace

StateDump::StateDump(CameraState& state, QString directory, QString interfaceName)
    : m_state(state), m_directory(std::move(directory)), m_interfaceName(std::move(interfaceName)),
      m_startedAt(now())
{
    QDir().mkpath(m_directory);
    connect(&m_state, &CameraState::changed, this, [this] { write(QStringLiteral("running")); });
}

bool StateDump::write(const QString& status, QString* error)
{
    std::uint64_t revision = 0;
    const CameraData live = m_state.snapshot(&revision);
    QJsonObject dump = cameraToJson(m_state.config(), live);
    dump.insert(QStringLiteral("runtime"),
                QJsonObject{{QStringLiteral("status"), status},
                            {QStringLiteral("index"), m_state.config().index},
                            {QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())},
                            {QStringLiteral("interface"), m_interfaceName},
                            {QStringLiteral("startedAt"), m_startedAt},
                            {QStringLiteral("updatedAt"), now()},
                            {QStringLiteral("revision"), qint64(revision)},
                            {QStringLiteral("online"), live.online},
                            {QStringLiteral("bootCount"), live.bootCount}});

    QSaveFile file(m_directory + QLatin1Char('/') + m_state.config().name +
                   QStringLiteral(".json"));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(dump).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        const QString message =
            QStringLiteral("state dump %1: %2").arg(file.fileName(), file.errorString());
        qWarning("camsim: %s", qPrintable(message));
        if (error)
            *error = message;
        return false;
    }
    return true;
}

} // namespace camsim
