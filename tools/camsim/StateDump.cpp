#include "StateDump.h"

#include "CameraJsonWriter.h"
#include "CameraState.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace camsim {

namespace {
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}
} // namespace

StateDump::StateDump(CameraState& state, QString directory, QString interfaceName)
    : m_state(state), m_directory(std::move(directory)), m_interfaceName(std::move(interfaceName)),
      m_writingDirectory(m_directory + QStringLiteral(".writing")), m_startedAt(now())
{
    QDir().mkpath(m_directory);
    QDir().mkpath(m_writingDirectory);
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

    // Written beside the folder and renamed into it: a reader sees the old dump or the new
    // one, never half a file, and never a temporary file among the dumps. No fsync (as
    // QSaveFile would do): a process with thousands of cameras writes thousands of dumps on
    // start and stop, and nobody needs them to outlive a crash of the machine.
    const QString name = m_state.config().name + QStringLiteral(".json");
    const QString target = m_directory + QLatin1Char('/') + name;
    QFile file(m_writingDirectory + QLatin1Char('/') + name);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(QJsonDocument(dump).toJson(QJsonDocument::Indented)) >= 0 &&
                         file.flush();
    QString message;
    if (!written)
        message = QStringLiteral("state dump %1: %2").arg(file.fileName(), file.errorString());
    file.close();
    if (written && ::rename(QFile::encodeName(file.fileName()).constData(),
                            QFile::encodeName(target).constData()) != 0)
        message = QStringLiteral("state dump %1: %2")
                      .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    if (!message.isEmpty()) {
        qWarning("camsim: %s", qPrintable(message));
        if (error)
            *error = message;
        return false;
    }
    return true;
}

} // namespace camsim
