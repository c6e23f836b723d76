/*
 * Parses a control's style line and text from the language file into a StyleRecord, reading
 * numbers leniently and clamping them, then turns that record into a QFont; screenResolutionClass
 * separately sorts a screen by its logical DPI.
 */
#include "ui/StyleLookup.h"

#include "platform/IniReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QScreen>

namespace ui {

namespace {

constexpr qsizetype kMaxValueLength = 1024;
constexpr qsizetype kValueCapacity = kMaxValueLength + 1; // the reader keeps capacity - 1
// The number of fields the style line is padded or cut to; lookupStyle reads fields 0 to 6.
constexpr int kStyleFieldCount = 7;

// The leading decimal number of a field (blanks and a sign allowed before it), 0 when it
// does not start with one; saturates instead of overflowing.
int leadingInteger(QStringView field)
{
    const QStringView text = field.trimmed();
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    qint64 value = 0;
    // Only ASCII digits count, and value is capped at INT_MAX + 1, so "-2147483648" still yields
    // INT_MIN while "99999999999" clamps to INT_MAX; "12px" reads 12.
    for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at)
        value = std::min<qint64>(value * 10 + (text[at].unicode() - u'0'),
                                 qint64(std::numeric_limits<int>::max()) + 1);
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

int pointsToSize(int points)
{
    // A negative size becomes 0, which styleFont treats as no size; anything above 32767 is cut to
    // 32767.
    return std::clamp(points, 0, int(std::numeric_limits<qint16>::max()));
}

QString textSectionOf(const QString& styleSection)
{
    const qsizetype dot = styleSection.indexOf(u'.');
    // A section without a dot reads its text from itself.
    return dot < 0 ? styleSection : styleSection.left(dot);
}

// number * numerator / denominator rounded half away from zero.
int mulDiv(int number, int numerator, int denominator)
{
    // The product is formed in double, so it cannot overflow int before the division.
    return int(std::lround(double(number) * numerator / denominator));
}

} // namespace

StyleRecord lookupStyle(const QString& styleSection, const QString& key, const QString& defaultText,
                        const QString& languageFile)
{
    const QString style =
        platform::readIniString(languageFile, styleSection, key, QString(), kValueCapacity);
    // resize pads a short line with empty views, which read as 0 and as an empty face.
    QList<QStringView> fields = QStringView(style).split(u',');
    fields.resize(kStyleFieldCount);
    StyleRecord record;
    record.rect = QRect(leadingInteger(fields[0]), leadingInteger(fields[1]),
                        leadingInteger(fields[2]), leadingInteger(fields[3]));
    record.bold = leadingInteger(fields[4]) > 0;
    record.size = pointsToSize(leadingInteger(fields[5]));
    record.face = fields[6].trimmed().toString();
    record.text = platform::readIniString(languageFile, textSectionOf(styleSection), key,
                                          defaultText, kValueCapacity);
    return record;
}

QFont styleFont(const StyleRecord& record)
{
    QFont font;
    if (!record.face.isEmpty())
        font.setFamily(record.face);
    if (record.size > 0)
        font.setPixelSize(mulDiv(record.size, 96, 72));
    font.setWeight(record.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int screenResolutionClass(int horizontalDpi, int verticalDpi)
{
    if (horizontalDpi != verticalDpi)
        return 0;
    return horizontalDpi == 96 || horizontalDpi == 120 ? horizontalDpi : 0;
}

int screenResolutionClass(const QScreen& screen)
{
    // Logical DPI is rounded first, so 95.6 by 96.2 counts as 96.
    return screenResolutionClass(int(std::lround(screen.logicalDotsPerInchX())),
                                 int(std::lround(screen.logicalDotsPerInchY())));
}

} // namespace ui
