/*
 * Percent-encodes only the characters that would end or split a CGI parameter and leaves every
 * other character as typed. breaksRequest picks those characters for the given place, and
 * appendEncoded writes each one's UTF-8 bytes as %XX.
 */
#include "http/CgiValue.h"

#include <QByteArray>

namespace http {
namespace {

bool breaksRequest(char16_t c, CgiValuePlace place)
{
    switch (c) {
    case u'&':
    case u'=':
    case u'%':
    case u'+':
    case u'#':
    case u' ':
        return true;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7f)
        return true;
    // Characters above 0x7f are encoded only for a query; a body keeps them as they are.
    return place == CgiValuePlace::Query && c > 0x7f;
}

void appendEncoded(QString& out, const QString& characters)
{
    static const char kHex[] = "0123456789ABCDEF";
    // Each UTF-8 byte becomes its own escape, so "ü" turns into "%C3%BC" and a space into "%20".
    for (const char byte : characters.toUtf8()) {
        const auto value = static_cast<unsigned char>(byte);
        out += u'%';
        out += QLatin1Char(kHex[value >> 4]);
        out += QLatin1Char(kHex[value & 0x0f]);
    }
}

} // namespace

QString EncodeCgiValue(const QString& value, CgiValuePlace place)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!breaksRequest(c.unicode(), place)) {
            out += c;
            continue;
        }
        // A surrogate pair is one character: encode both halves together.
        const bool pair =
            c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate();
        appendEncoded(out, value.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return out;
}

} // namespace http
