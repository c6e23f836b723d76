/*
 * Keeps the numbers of the VmHWM and VmRSS lines of /proc/self/status; an unreadable file gives an
 * empty object.
 */
#include "ResidentMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace bench {

QJsonObject residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    QJsonObject memory;
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmRSS:\t 1234 kB" simplifies and splits into VmRSS:, 1234 and kB.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && (fields[0] == "VmHWM:" || fields[0] == "VmRSS:"))
            memory.insert(QString::fromLatin1(fields[0].chopped(1)), fields[1].toLongLong());
    }
    return memory;
}

} // namespace bench
