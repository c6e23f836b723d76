#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Reads one value of an INI file the way the Windows private-profile API does:
// section and key names compare case-insensitively, the first section with the name is
// the only one searched and its first matching key wins, the value is trimmed and loses
// one pair of surrounding quotes, and ';' inside a value is text, not a comment.
// The result (value or default) is cut to capacity - 1 characters; trailing blanks of
// the default are removed. The file is read anew on every call, so a changed file is
// seen at the next lookup.
QString readIniString(const QString& filePath, QStringView section, QStringView key,
                      const QString& defaultValue, qsizetype capacity);

// The same lookup on the bytes of a file (UTF-16LE or UTF-16BE with BOM, UTF-8 with or
// without BOM). Safe on any bytes.
QString lookupIniString(QByteArrayView fileBytes, QStringView section, QStringView key,
                        const QString& defaultValue, qsizetype capacity);

// Decodes the bytes of an INI file to text by its byte-order mark.
QString decodeIniText(QByteArrayView fileBytes);

} // namespace platform
