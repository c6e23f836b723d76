#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace base {

// Length of the longest prefix of the UTF-8 text of at most maxBytes bytes that does not
// split a character. Bytes that are not UTF-8 are cut where the limit falls.
qsizetype utf8PrefixLength(QByteArrayView text, qsizetype maxBytes);

// The UTF-8 form of text, cut to at most maxBytes bytes at a character boundary.
QByteArray utf8Truncated(const QString& text, qsizetype maxBytes);

} // namespace base
