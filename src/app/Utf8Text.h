#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// The UTF-8 form of text, cut to at most maxBytes bytes at a character boundary.
QByteArray utf8Truncated(const QString& text, qsizetype maxBytes);

} // namespace app
