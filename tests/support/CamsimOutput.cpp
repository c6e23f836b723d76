/*
 * Reads what the camera simulator left under $CAMSIM_OUT and the fleet file named by
 * $CAMSIM_FLEET, parsing each with QJsonDocument. A file that cannot be opened adds a non-fatal
 * GoogleTest failure and yields an empty result.
 */
#include "support/CamsimOutput.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace testing_support {

namespace {

QString outputPath(const QString& relative)
{
    // An unset CAMSIM_OUT is empty, giving a path that starts at the root folder.
    return qEnvironmentVariable("CAMSIM_OUT") + u'/' + relative;
}

} // namespace

QJsonObject camsimState(const char* camera)
{
    QFile file(outputPath(QStringLiteral("state/%1.json").arg(QString::fromLatin1(camera))));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no state dump for " << camera;
        return {};
    }
    // Content that does not parse gives an empty object, with no failure added.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QList<QJsonObject> camsimRequests(const char* camera)
{
    QFile file(outputPath(QStringLiteral("requests.jsonl")));
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no request log";
        return lines;
    }
    // The empty piece after a trailing newline, and any malformed line, parse to an empty object
    // without a camera value and are skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.value(QStringLiteral("camera")).toString() == QLatin1String(camera))
            lines << object;
    }
    return lines;
}

QList<QJsonObject> authenticatedRequests(const char* camera)
{
    QList<QJsonObject> lines = camsimRequests(camera);
    lines.removeIf([](const QJsonObject& line) {
        // Only lines whose note equals this text exactly are dropped.
        return line.value(QStringLiteral("note")).toString() == u"not authenticated";
    });
    return lines;
}

QStringList camsimFleetMacs()
{
    QFile file(qEnvironmentVariable("CAMSIM_FLEET"));
    QStringList macs;
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fleet file in $CAMSIM_FLEET";
        return macs;
    }
    const QJsonArray cameras =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cameras")).toArray();
    for (const QJsonValue& camera : cameras)
        macs << camera.toObject().value(QStringLiteral("mac")).toString().toUpper();
    return macs;
}

} // namespace testing_support
