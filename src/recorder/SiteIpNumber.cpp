#include "recorder/SiteIpNumber.h"

#include <QList>

namespace recorder {

namespace {

constexpr qsizetype kPartCount = 4;
constexpr qsizetype kMaxPartDigits = 3;

std::optional<quint32> addressPart(QStringView text)
{
    if (text.isEmpty() || text.size() > kMaxPartDigits)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 255)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<quint32> SiteIpNumber(QStringView dottedAddress)
{
    const QList<QStringView> parts = dottedAddress.trimmed().split(u'.');
    if (parts.size() != kPartCount)
        return std::nullopt;
    quint32 number = 0;
    for (QStringView part : parts) {
        const auto value = addressPart(part);
        if (!value)
            return std::nullopt;
        number = (number << 8) | *value;
    }
    return number;
}

} // namespace recorder
