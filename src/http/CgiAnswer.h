#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>

// Readers of the plain-text answers of the camera CGI programs ("key=value" lines).
// Answers are read as UTF-8; like the C strings they stand for, they end at a zero byte.
namespace http {

// Looks for the last line "key=value" whose key is exactly key and whose value is
// shorter than capacity (the value's buffer size including its terminating zero).
// Lines end at LF; leading "=" characters of a line are skipped; the value is the whole
// rest of the line after the first "=" (later "=" and a trailing CR included). Lines
// without "=" or with nothing after it do not count. On a match the value is replaced;
// otherwise it is left as it was, so callers clear it first when they need to.
bool GetResponseValue(QByteArrayView answer, QByteArrayView key, QByteArray& value,
                      qsizetype capacity);

// The same, but the value is cleared first: it is empty whenever the key is missing.
bool GetResponseValueCleared(QByteArrayView answer, QByteArrayView key, QByteArray& value,
                             qsizetype capacity);

// Whether the answer has a line "key=" with nothing after it (GetResponseValue passes such
// a line over).
bool HasEmptyResponseValue(QByteArrayView answer, QByteArrayView key);

// Mass-deployment reading: the text after the first occurrence of key + "=" up to the
// next LF (or the end of the answer); nothing when it does not occur.
std::optional<QByteArray> FindKeyValue(QByteArrayView answer, QByteArrayView key);

// The single character after the first "statusCode="; nothing when the marker is
// missing or ends the answer.
std::optional<char> StatusCodeCharacter(QByteArrayView answer);

// Everything after the first "statusString=" (later lines included); nothing when the
// marker is missing.
std::optional<QByteArray> StatusStringText(QByteArrayView answer);

// Decimal value of a text as the C library reads it: leading blanks, an optional sign,
// then digits up to the first other character; 0 when there are none.
int DecimalValue(QByteArrayView text);

} // namespace http
