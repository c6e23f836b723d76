/*
 * Reads INI values from raw bytes: decodeIniText picks the encoding by byte-order mark, findValue
 * scans the lines for the key inside the first matching section, and cutToCapacity bounds the
 * result. readIniString only opens the file and hands its bytes on; a missing value or file falls
 * back to defaultResult.
 */
#include "platform/IniReader.h"

#include <optional>
#include <QFile>

namespace platform {
namespace {

constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

QString decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Each pair of bytes becomes one UTF-16 unit; an odd trailing byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text.append(
            QChar(littleEndian ? char16_t(first | second << 8) : char16_t(second | first << 8)));
    }
    return text;
}

bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringView withoutSurroundingQuotes(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Cuts to at most capacity - 1 characters without leaving half a surrogate pair.
QString cutToCapacity(QStringView text, qsizetype capacity)
{
    if (capacity <= 0)
        return {};
    qsizetype length = std::min(text.size(), capacity - 1);
    // With capacity 4 and the text "ab" followed by a surrogate pair, length 3 would end on the
    // high surrogate, so it drops to 2 and "ab" is returned.
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length).toString();
}

// Finds the value of key in the first section named section.
std::optional<QStringView> findValue(QStringView text, QStringView section, QStringView key)
{
    bool inSection = false;
    qsizetype lineStart = 0;
    // The <= lets a last line without a newline be read; text ending in a newline yields one extra
    // empty line, which matches nothing.
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView line = text.mid(lineStart, lineEnd - lineStart).trimmed();
        lineStart = lineEnd + 1;

        if (line.startsWith(u'[')) {
            if (inSection)
                return std::nullopt; // only the first section with the name counts
            qsizetype close = line.indexOf(u']');
            if (close < 0)
                close = line.size();
            // A header without ']' takes the rest of the line as its name; the name is trimmed, so
            // "[ Main ]" matches "main".
            inSection = equalsIgnoringCase(line.mid(1, close - 1).trimmed(), section);
            continue;
        }
        if (!inSection || line.startsWith(u';'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // The key is everything before the first '=', trimmed, so "Name = x=y" gives the value
        // "x=y".
        if (equals < 0 || !equalsIgnoringCase(line.left(equals).trimmed(), key))
            continue;
        // A value of 'x' gives x; a value whose first and last characters are not the same quote
        // is kept whole.
        return withoutSurroundingQuotes(line.mid(equals + 1).trimmed());
    }
    return std::nullopt;
}

QString defaultResult(const QString& defaultValue, qsizetype capacity)
{
    qsizetype end = defaultValue.size();
    // Only spaces are trimmed, and only at the end: " a " gives " a".
    while (end > 0 && defaultValue[end - 1] == u' ')
        --end;
    return cutToCapacity(QStringView(defaultValue).left(end), capacity);
}

} // namespace

QString decodeIniText(QByteArrayView fileBytes)
{
    // The UTF-16 marks are checked before the UTF-8 one; bytes without any mark are read as UTF-8.
    if (fileBytes.startsWith(QByteArrayView(kUtf16LeBom, 2)))
        return decodeUtf16(fileBytes.sliced(2), true);
    if (fileBytes.startsWith(QByteArrayView(kUtf16BeBom, 2)))
        return decodeUtf16(fileBytes.sliced(2), false);
    if (fileBytes.startsWith(QByteArrayView(kUtf8Bom, 3)))
        return QString::fromUtf8(fileBytes.sliced(3));
    return QString::fromUtf8(fileBytes);
}

QString lookupIniString(QByteArrayView fileBytes, QStringView section, QStringView key,
                        const QString& defaultValue, qsizetype capacity)
{
    const QString text = decodeIniText(fileBytes);
    if (const auto value = findValue(text, section, key))
        return cutToCapacity(*value, capacity);
    return defaultResult(defaultValue, capacity);
}

QString readIniString(const QString& filePath, QStringView section, QStringView key,
                      const QString& defaultValue, qsizetype capacity)
{
    // No file named (no language file chosen yet): the default, without asking the file system.
    QFile file(filePath);
    // A file that cannot be opened gives the same result as a missing key.
    if (filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return defaultResult(defaultValue, capacity);
    return lookupIniString(file.readAll(), section, key, defaultValue, capacity);
}

} // namespace platform
