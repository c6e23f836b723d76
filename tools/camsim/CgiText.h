#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

namespace camsim {

// name=value pairs of a query string or a form body, in the order sent (names may repeat:
// param.cgi takes several "group").
using CgiParams = QList<QPair<QString, QString>>;

// One request as the CGIs see it: authentication, faults and sockets are done by then.
struct CgiRequest
{
    QString method;   // GET, POST, ...
    QString path;     // "/cgi-bin/basicNetwork.cgi", without the query
    CgiParams params; // query first, then a form body (not a multipart one)
    QByteArray body;
    QByteArray contentType;

    // Last value given for `name` (a body value wins over the query's).
    std::optional<QString> value(const QString& name) const;
    QString action() const { return value(QStringLiteral("action")).value_or(QString()); }
};

// The texts of the CGI interfaces, as pure functions.
namespace cgitext {

// Splits at "&", then at the first "=" ("a" alone is a name with an empty value). %XX with
// two hex digits is decoded; everything else is taken as sent, "+" included, because the
// wizard inserts values without encoding them.
CgiParams parseParameters(QByteArrayView text);

// "key=value\n" per pair.
QByteArray lines(const CgiParams& pairs);

// Answers of the native set calls: "statusCode=0\n", or the code and "statusString=TEXT\n" last.
QByteArray statusOk();
QByteArray statusError(int code, const QString& text);

struct UploadedFile
{
    QString fileName;
    QByteArray content;
    qsizetype offset = 0; // of the content in the body
};

// The boundary parameter of a multipart Content-Type header (quotes removed), or empty.
QByteArray multipartBoundary(QByteArrayView contentType);

// The part named `field` of a multipart/form-data body. Text before the first delimiter (the
// "action=upgrade\r\n" preamble of a firmware upload) is skipped; a part's content ends at the
// CRLF in front of the next delimiter.
std::optional<UploadedFile> formDataPart(QByteArrayView body, QByteArrayView boundary,
                                         QByteArrayView field);

} // namespace cgitext
} // namespace camsim
