#include "ui/ShortenedText.h"

#include <QFontMetrics>

namespace ui {

namespace {

const QString kEllipsis = QStringLiteral("...");

// Cut before position, moved back so as not to split a surrogate pair.
QString beginningOf(const QString& text, qsizetype length)
{
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

bool fits(const QString& candidate, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(candidate) <= width;
}

} // namespace

QString shortenedToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    if (fits(text, metrics, width))
        return text;
    // The longest beginning that fits with the ellipsis, found by halving the range.
    qsizetype fitting = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fitting > 1) {
        const qsizetype middle = (fitting + tooLong) / 2;
        if (fits(beginningOf(text, middle) + kEllipsis, metrics, width))
            fitting = middle;
        else
            tooLong = middle;
    }
    return beginningOf(text, fitting) + kEllipsis;
}

} // namespace ui
