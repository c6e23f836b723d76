/*
 * Appends one JSON line per request to a log file that the constructor opens once. A failed open
 * is not fatal: the descriptor stays negative, the reason is kept for error(), and append then
 * does nothing. append stamps the common fields, serialises compactly and hands the whole line to
 * a single write().
 */
#include "RequestLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDateTime>
#include <QJsonDocument>
#include <unistd.h>

namespace camsim {

RequestLog::RequestLog(const QString& path, QString camera, QString mac)
    : m_camera(std::move(camera)), m_mac(std::move(mac))
{
    m_fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0)
        m_error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

RequestLog::~RequestLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RequestLog::append(const QString& protocol, QJsonObject fields)
{
    if (m_fd < 0)
        return;
    // These inserts replace any field of the same name that the responder passed in.
    fields.insert(QStringLiteral("time"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    fields.insert(QStringLiteral("camera"), m_camera);
    fields.insert(QStringLiteral("mac"), m_mac);
    fields.insert(QStringLiteral("protocol"), protocol);
    QByteArray line = QJsonDocument(fields).toJson(QJsonDocument::Compact);
    line.append('\n');
    const ssize_t written = ::write(m_fd, line.constData(), size_t(line.size()));
    if (written != ssize_t(line.size()))
        qWarning("camsim: request log write failed: %s", std::strerror(errno));
}

} // namespace camsim
