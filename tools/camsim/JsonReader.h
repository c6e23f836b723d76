#pragma once

#include <memory>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace camsim {

// Typed reads from a JSON object with defaults; every problem is collected with the
// path of the offending value ("cameras[2].http.port: ...") instead of stopping at once.
class JsonReader final
{
public:
    explicit JsonReader(QString path = {});

    // A reader whose paths continue below `key` (e.g. "users[2]").
    JsonReader at(const QString& key) const { return JsonReader(path(key), m_errors); }
    // A reader for the object under `key` of `object` (an empty object when absent).
    JsonReader child(const QJsonObject& object, const QString& key, QJsonObject* out);

    QString text(const QJsonObject& object, const QString& key, const QString& fallback);
    // Strings, and numbers written without quotes, as text.
    QString scalarText(const QJsonObject& object, const QString& key, const QString& fallback);
    bool flag(const QJsonObject& object, const QString& key, bool fallback);
    qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback, qint64 min,
                   qint64 max);
    double number(const QJsonObject& object, const QString& key, double fallback, double min,
                  double max);
    QJsonArray array(const QJsonObject& object, const QString& key);
    QStringList textList(const QJsonObject& object, const QString& key);
    // An object whose values are all scalars, as texts.
    QMap<QString, QString> textMap(const QJsonObject& object, const QString& key);

    void fail(const QString& key, const QString& problem);
    QString path(const QString& key) const;
    bool ok() const { return m_errors->isEmpty(); }
    QString errors() const { return m_errors->join(QLatin1Char('\n')); }

private:
    JsonReader(QString path, std::shared_ptr<QStringList> errors);

    QString m_path;
    std::shared_ptr<QStringList> m_errors;
};

} // namespace camsim
