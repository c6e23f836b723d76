/*
 * Parses camera CGI answers as zero-terminated text, cutting each answer at its first zero byte.
 * GetResponseValue and HasEmptyResponseValue walk LF-separated lines split at the first "=".
 * FindKeyValue and the status readers search for a marker anywhere in the text. DecimalValue turns
 * the texts into int with saturation.
 */
#include "http/CgiAnswer.h"

#include <climits>

namespace http {
namespace {

// The answer up to its first zero byte.
QByteArrayView untilZero(QByteArrayView answer)
{
    // Bytes after a zero are ignored: "a=1\0b=2" is read as "a=1" alone.
    const qsizetype zero = answer.indexOf('\0');
    return zero < 0 ? answer : answer.first(zero);
}

// Splits one line into key and value; false when the line holds no key=value pair.
bool splitLine(QByteArrayView line, QByteArrayView& key, QByteArrayView& value)
{
    qsizetype start = 0;
    // Leading "=" characters are skipped, so "==key=v" gives key "key" and value "v".
    while (start < line.size() && line[start] == '=')
        ++start;
    const qsizetype equals = line.indexOf('=', start);
    // This rejects a line of only "=", a line with no further "=", and one ending right after its
    // "=", so "key=" never yields a value.
    if (start == line.size() || equals < 0 || equals + 1 == line.size())
        return false;
    key = line.sliced(start, equals - start);
    value = line.sliced(equals + 1);
    return true;
}

// Calls visit with each LF-separated line of the answer (up to its first zero byte).
template <typename Visit> void forEachLine(QByteArrayView answer, Visit visit)
{
    const QByteArrayView text = untilZero(answer);
    qsizetype lineStart = 0;
    // Stopping at the text end means a trailing LF adds no empty line, while "a\n\nb" visits "a",
    // an empty line and "b".
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        visit(text.sliced(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
    }
}

} // namespace

bool GetResponseValue(QByteArrayView answer, QByteArrayView key, QByteArray& value,
                      qsizetype capacity)
{
    bool found = false;
    forEachLine(answer, [&](QByteArrayView line) {
        QByteArrayView lineKey;
        QByteArrayView lineValue;
        // Later qualifying lines overwrite earlier ones, and an oversized value is skipped,
        // leaving any earlier match as the result.
        if (splitLine(line, lineKey, lineValue) && lineKey == key && lineValue.size() < capacity) {
            value = lineValue.toByteArray();
            found = true;
        }
    });
    return found;
}

bool HasEmptyResponseValue(QByteArrayView answer, QByteArrayView key)
{
    bool found = false;
    forEachLine(answer, [&](QByteArrayView line) {
        while (line.startsWith('='))
            line = line.sliced(1);
        // Only the key followed by a single "=" counts: for "username", "username=" matches, but
        // "username=x" and "usernames=" do not.
        if (line.size() == key.size() + 1 && line.startsWith(key) && line.endsWith('='))
            found = true;
    });
    return found;
}

bool GetResponseValueCleared(QByteArrayView answer, QByteArrayView key, QByteArray& value,
                             qsizetype capacity)
{
    value.clear();
    return GetResponseValue(answer, key, value, capacity);
}

std::optional<QByteArray> FindKeyValue(QByteArrayView answer, QByteArrayView key)
{
    const QByteArrayView text = untilZero(answer);
    const QByteArray marker = key.toByteArray() + '=';
    // The search is not tied to line starts, so key "id" also matches inside "uid=5".
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    const QByteArrayView rest = text.sliced(at + marker.size());
    const qsizetype lineEnd = rest.indexOf('\n');
    // A trailing CR before the LF stays part of the value.
    return (lineEnd < 0 ? rest : rest.first(lineEnd)).toByteArray();
}

std::optional<char> StatusCodeCharacter(QByteArrayView answer)
{
    const QByteArrayView text = untilZero(answer);
    const QByteArrayView marker("statusCode=");
    const qsizetype at = text.indexOf(marker);
    // A marker at the very end has no character after it to return.
    if (at < 0 || at + marker.size() == text.size())
        return std::nullopt;
    return text[at + marker.size()];
}

std::optional<QByteArray> StatusStringText(QByteArrayView answer)
{
    const QByteArrayView text = untilZero(answer);
    const QByteArrayView marker("statusString=");
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    // Nothing stops the copy at a line end; it runs to the zero byte or the end of the answer.
    return text.sliced(at + marker.size()).toByteArray();
}

int DecimalValue(QByteArrayView text)
{
    qsizetype at = 0;
    // Blanks are space and '\t' through '\r', the same set isspace uses in the C locale.
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Holding the value at INT_MAX + 1 keeps long long from overflowing and lets "-2147483648"
        // reach INT_MIN exactly.
        if (value > INT_MAX)
            value = static_cast<long long>(INT_MAX) + 1; // saturates; sign applied below
    }
    if (negative)
        value = -value;
    // For example, "  -12abc" gives -12, "abc" gives 0 and "3000000000" gives INT_MAX.
    return static_cast<int>(value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : value));
}

} // namespace http
