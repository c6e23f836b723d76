/*
 * Turns a fleet JSON document into camera configurations. The top level is either an array or a
 * defaults/cameras object; each entry is merged over the defaults and read by readCameraConfig.
 * Problems from every entry go to one JsonReader, so all of them are reported together. loadFleet
 * adds the file reading and puts the path in front of any error.
 */
#include "FleetFile.h"

#include "CameraConfigReader.h"
#include "JsonReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace camsim {

namespace {

// Merges recursively: nested objects merge key by key, and every other value, arrays included, is
// replaced. {"a":{"y":2}} over {"a":{"x":1}} gives {"a":{"x":1,"y":2}}.
QJsonObject mergeObjects(const QJsonObject& base, const QJsonObject& over)
{
    QJsonObject merged = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const QJsonValue below = merged.value(it.key());
        if (below.isObject() && it.value().isObject())
            merged.insert(it.key(), mergeObjects(below.toObject(), it.value().toObject()));
        else
            merged.insert(it.key(), it.value());
    }
    return merged;
}

} // namespace

std::optional<std::vector<CameraConfig>> parseFleet(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull()) {
        *error = QStringLiteral("not JSON: %1 at offset %2")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return std::nullopt;
    }
    QJsonObject defaults;
    QJsonArray entries;
    if (document.isArray()) {
        entries = document.array();
    } else {
        const QJsonObject root = document.object();
        for (auto it = root.begin(); it != root.end(); ++it) {
            // Any key other than defaults and cameras is an error, so a misspelt top-level key is
            // not ignored.
            if (it.key() != QLatin1String("defaults") && it.key() != QLatin1String("cameras")) {
                *error = QStringLiteral("unknown top-level key \"%1\"").arg(it.key());
                return std::nullopt;
            }
        }
        defaults = root.value(QStringLiteral("defaults")).toObject();
        entries = root.value(QStringLiteral("cameras")).toArray();
    }
    // This is also reached when "cameras" is missing or not an array, since toArray then yields an
    // empty array.
    if (entries.isEmpty()) {
        *error = QStringLiteral("the fleet has no cameras");
        return std::nullopt;
    }

    JsonReader reader;
    std::vector<CameraConfig> cameras;
    QSet<QString> names;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        JsonReader entryReader = reader.at(QStringLiteral("cameras[%1]").arg(i));
        // A non-object entry is recorded and skipped, and the loop goes on so later entries are
        // still checked.
        if (!entries[i].isObject()) {
            reader.fail(QStringLiteral("cameras[%1]").arg(i), QStringLiteral("expected an object"));
            continue;
        }
        const QJsonObject entry = mergeObjects(defaults, entries[i].toObject());
        CameraConfig camera = readCameraConfig(entry, int(i), entryReader);
        // A duplicate name is reported against the later entry's name field; the first entry using
        // it is not flagged.
        if (names.contains(camera.name))
            entryReader.fail(QStringLiteral("name"),
                             QStringLiteral("\"%1\" is used twice").arg(camera.name));
        names.insert(camera.name);
        cameras.push_back(std::move(camera));
    }
    // Nothing is returned when the reader holds any failure, and all the collected errors go out
    // in one text.
    if (!reader.ok()) {
        *error = reader.errors();
        return std::nullopt;
    }
    return cameras;
}

std::optional<std::vector<CameraConfig>> loadFleet(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    auto fleet = parseFleet(file.readAll(), error);
    if (!fleet)
        *error = path + QStringLiteral(": ") + *error;
    return fleet;
}

} // namespace camsim
