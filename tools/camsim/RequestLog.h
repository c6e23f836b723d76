#pragma once

#include <QJsonObject>
#include <QString>

namespace camsim {

// OUTDIR/requests.jsonl, shared by every camera of a fleet: one JSON object per line and per
// request this camera received. Each line goes out in one write() on an O_APPEND descriptor,
// so lines of different processes and threads never interleave.
//
// Fields every line has: time (UTC, ISO 8601 with milliseconds), camera, mac, protocol.
// The responders add their own (see README.md).
class RequestLog final
{
public:
    RequestLog(const QString& path, QString camera, QString mac);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    QString error() const { return m_error; }

    void append(const QString& protocol, QJsonObject fields);

private:
    int m_fd = -1;
    QString m_error;
    QString m_camera;
    QString m_mac;
};

} // namespace camsim
