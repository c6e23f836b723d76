/*
 * Reads and writes the plain-text CGI formats: query and form strings become ordered name/value
 * pairs, answers are built as key=value lines, and a multipart/form-data body is searched part by
 * part for one field. Percent-decoding is lenient, so a malformed escape stays as sent.
 * multipartBoundary takes the boundary from the Content-Type header, and formDataPart needs that
 * boundary to find the parts.
 */
#include "CgiText.h"

#include <QRegularExpression>

namespace camsim {

std::optional<QString> CgiRequest::value(const QString& name) const
{
    // Every pair is scanned and found is overwritten on each match, so the last occurrence wins.
    // An absent name gives nullopt, and a name sent without '=' gives an empty string.
    std::optional<QString> found;
    for (const auto& [key, value] : params) {
        if (key == name)
            found = value;
    }
    return found;
}

namespace cgitext {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString percentDecoded(QByteArrayView raw)
{
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // An escape needs two hex digits after '%': "a%2Fb" decodes to "a/b", while "%zz", or a
        // "%4" at the end, is copied byte for byte.
        if (raw[i] == '%' && i + 2 < raw.size() && hexDigit(raw[i + 1]) >= 0 &&
            hexDigit(raw[i + 2]) >= 0) {
            out.append(char(hexDigit(raw[i + 1]) * 16 + hexDigit(raw[i + 2])));
            i += 2;
        } else {
            out.append(raw[i]);
        }
    }
    // Decoded bytes are read as UTF-8, so "%C3%A9" becomes one character rather than two.
    return QString::fromUtf8(out);
}

// A header parameter such as name="file" from a Content-Disposition line.
QByteArray headerParameter(QByteArrayView header, QByteArrayView parameter)
{
    // Finds the parameter at the start of the text or after a ';', ignoring case. A quoted value
    // lands in group 2 without its quotes; an unquoted one (group 1) runs up to the next ';' or
    // whitespace.
    const QString pattern = QStringLiteral("(?:^|;)\\s*%1=(\"([^\"]*)\"|[^;\\s]*)")
                                .arg(QRegularExpression::escape(QString::fromLatin1(parameter)));
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    const auto match = expression.match(QString::fromUtf8(header));
    if (!match.hasMatch())
        return {};
    // A quoted empty value is captured as empty but not null, so name="" gives an empty result
    // rather than the two quote characters.
    const QString value = match.captured(2).isNull() ? match.captured(1) : match.captured(2);
    return value.toUtf8();
}

} // namespace

CgiParams parseParameters(QByteArrayView text)
{
    CgiParams pairs;
    // Empty items, such as the one in "a=1&&b=2", are skipped. Splitting at the first '=' keeps
    // any later '=' in the value: "k=a=b" gives k and "a=b".
    for (const QByteArrayView item : text.toByteArray().split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            pairs.append({percentDecoded(item), QString()});
        else
            pairs.append(
                {percentDecoded(item.first(equals)), percentDecoded(item.sliced(equals + 1))});
    }
    return pairs;
}

QByteArray lines(const CgiParams& pairs)
{
    QByteArray out;
    for (const auto& [key, value] : pairs)
        out += key.toUtf8() + '=' + value.toUtf8() + '\n';
    return out;
}

QByteArray statusOk()
{
    return QByteArrayLiteral("statusCode=0\n");
}

QByteArray statusError(int code, const QString& text)
{
    // statusError(3, "invalid x") gives "statusCode=3\nstatusString=invalid x\n".
    return "statusCode=" + QByteArray::number(code) + "\nstatusString=" + text.toUtf8() + '\n';
}

QByteArray multipartBoundary(QByteArrayView contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    // The media type is compared without its parameters, trimmed and lower-cased, so
    // "Multipart/Form-Data; boundary=x" is accepted. Without a ';' there is no boundary to read,
    // so the result is empty.
    const QByteArray type = contentType.first(semicolon < 0 ? contentType.size() : semicolon)
                                .toByteArray()
                                .trimmed()
                                .toLower();
    if (type != "multipart/form-data" || semicolon < 0)
        return {};
    return headerParameter(contentType.sliced(semicolon + 1), "boundary");
}

std::optional<UploadedFile> formDataPart(QByteArrayView body, QByteArrayView boundary,
                                         QByteArrayView field)
{
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary.toByteArray();
    const QByteArray inner = "\r\n" + delimiter;
    // The body may begin with the delimiter itself. Otherwise the first delimiter is searched
    // after a CRLF, which skips any preamble; at then points at that CRLF, hence the +2.
    qsizetype at = body.startsWith(delimiter) ? 0 : body.indexOf(inner);
    if (at < 0)
        return std::nullopt;
    if (at > 0)
        at += 2;
    while (true) {
        at += delimiter.size();
        // "--" after the delimiter marks the closing delimiter. Anything other than CRLF means the
        // match was not a delimiter line, and the search ends there.
        if (body.sliced(at).startsWith("--") || !body.sliced(at).startsWith("\r\n"))
            return std::nullopt; // closing delimiter, or not a delimiter line
        at += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        if (headersEnd < 0)
            return std::nullopt;
        // A part's content runs up to the CRLF in front of the next delimiter. A part with no
        // delimiter after it is never returned, even when it is the one asked for.
        const qsizetype next = body.indexOf(inner, headersEnd + 4);
        if (next < 0)
            return std::nullopt; // a part must be closed by a delimiter
        QByteArray disposition;
        for (const QByteArrayView header :
             body.sliced(at, headersEnd - at).toByteArray().split('\n')) {
            const QByteArray line = header.toByteArray().trimmed();
            // Header names are compared ignoring case, and the last Content-Disposition line of a
            // part wins.
            if (line.toLower().startsWith("content-disposition:"))
                disposition = line.mid(int(sizeof("content-disposition:") - 1));
        }
        // field is compared byte for byte with the name parameter, whose quotes are already
        // removed.
        if (headerParameter(disposition, "name") == field) {
            return UploadedFile{QString::fromUtf8(headerParameter(disposition, "filename")),
                                body.sliced(headersEnd + 4, next - headersEnd - 4).toByteArray(),
                                headersEnd + 4};
        }
        // next points at the CRLF in front of the following delimiter. Skipping two bytes lets the
        // next pass add the delimiter's length from its first byte.
        at = next + 2;
    }
}

} // namespace cgitext
} // namespace camsim
