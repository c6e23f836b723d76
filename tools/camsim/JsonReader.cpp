/*
 * Reads typed values out of parsed JSON objects, falling back to defaults and recording each
 * problem as "path: problem" instead of stopping. Readers made by child() and at() share one error
 * list with their parent through a shared pointer. Errors from nested objects therefore all show
 * up in the root's ok() and errors(), and each reader only adds its own path prefix.
 */
#include "JsonReader.h"

#include <cmath>

namespace camsim {

// A root reader owns a fresh, empty error list.
JsonReader::JsonReader(QString path) : JsonReader(std::move(path), std::make_shared<QStringList>())
{
}

JsonReader::JsonReader(QString path, std::shared_ptr<QStringList> errors)
    : m_path(std::move(path)), m_errors(std::move(errors))
{
}

QString JsonReader::path(const QString& key) const
{
    // An empty path gives the bare key, so top-level errors read "port: ..." rather than ".port:
    // ...".
    return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
}

void JsonReader::fail(const QString& key, const QString& problem)
{
    m_errors->append(path(key) + QStringLiteral(": ") + problem);
}

JsonReader JsonReader::child(const QJsonObject& object, const QString& key, QJsonObject* out)
{
    // *out is cleared first, so an absent, null or mistyped value leaves an empty object. The
    // returned reader still lets nested reads go on and report under "parent.key".
    const QJsonValue value = object.value(key);
    *out = {};
    if (value.isObject())
        *out = value.toObject();
    else if (!value.isUndefined() && !value.isNull())
        fail(key, QStringLiteral("expected an object"));
    return JsonReader(path(key), m_errors);
}

QString JsonReader::text(const QJsonObject& object, const QString& key, const QString& fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isString()) {
        fail(key, QStringLiteral("expected a text"));
        return fallback;
    }
    return value.toString();
}

static bool scalarToText(const QJsonValue& value, QString* out)
{
    if (value.isString()) {
        *out = value.toString();
        return true;
    }
    // Whole numbers below 1e15 in magnitude are printed as integers, so 1234567 stays "1234567"
    // instead of the default 'g' format's rounded "1.23457e+06". Other numbers use
    // QString::number's default, and booleans become "1" and "0".
    if (value.isDouble()) {
        const double d = value.toDouble();
        *out = d == std::floor(d) && std::fabs(d) < 1e15 ? QString::number(qint64(d))
                                                         : QString::number(d);
        return true;
    }
    if (value.isBool()) {
        *out = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    return false;
}

QString JsonReader::scalarText(const QJsonObject& object, const QString& key,
                               const QString& fallback)
{
    const QJsonValue value = object.value(key);
    // Absent and null are treated alike: the fallback comes back without an error.
    if (value.isUndefined() || value.isNull())
        return fallback;
    QString result;
    if (!scalarToText(value, &result)) {
        fail(key, QStringLiteral("expected a text or a number"));
        return fallback;
    }
    return result;
}

bool JsonReader::flag(const QJsonObject& object, const QString& key, bool fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (value.isBool())
        return value.toBool();
    // Besides true and false, the numbers 0 and 1 are accepted; 2 or "yes" is an error.
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return value.toDouble() == 1;
    fail(key, QStringLiteral("expected true or false"));
    return fallback;
}

qint64 JsonReader::integer(const QJsonObject& object, const QString& key, qint64 fallback,
                           qint64 min, qint64 max)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    // A non-number reads as NaN here, but the isDouble test rejects it anyway. With min 1 and max
    // 65535, 80.5 fails as not whole and 70000 as out of range; either way the fallback is
    // returned.
    const double d = value.toDouble(std::nan(""));
    if (!value.isDouble() || d != std::floor(d) || d < double(min) || d > double(max)) {
        fail(key, QStringLiteral("expected a whole number from %1 to %2").arg(min).arg(max));
        return fallback;
    }
    return qint64(d);
}

double JsonReader::number(const QJsonObject& object, const QString& key, double fallback,
                          double min, double max)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isDouble() || value.toDouble() < min || value.toDouble() > max) {
        fail(key, QStringLiteral("expected a number from %1 to %2").arg(min).arg(max));
        return fallback;
    }
    return value.toDouble();
}

QJsonArray JsonReader::array(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray()) {
        fail(key, QStringLiteral("expected a list"));
        return {};
    }
    return value.toArray();
}

QStringList JsonReader::textList(const QJsonObject& object, const QString& key)
{
    QStringList result;
    const QJsonArray items = array(object, key);
    // Non-text items are reported with their index, e.g. "names[2]", and skipped, while the others
    // are kept.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i].isString())
            fail(QStringLiteral("%1[%2]").arg(key).arg(i), QStringLiteral("expected a text"));
        else
            result.append(items[i].toString());
    }
    return result;
}

QMap<QString, QString> JsonReader::textMap(const QJsonObject& object, const QString& key)
{
    QMap<QString, QString> result;
    QJsonObject map;
    // Errors inside the map go through the child reader, so a bad entry reports as "key.entry:
    // ...". Entries holding objects or lists are left out of the result.
    JsonReader inner = child(object, key, &map);
    for (auto it = map.begin(); it != map.end(); ++it) {
        QString value;
        if (scalarToText(it.value(), &value))
            result.insert(it.key(), value);
        else
            inner.fail(it.key(), QStringLiteral("expected a text or a number"));
    }
    return result;
}

} // namespace camsim
