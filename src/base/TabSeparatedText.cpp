/*
 * Builds the tab-separated table as one QString, line by line, and encodes it as UTF-16LE with a
 * byte-order mark only when bytes is called. Before a row is added, appendRow checks each value,
 * records the MAC address and column of any value the format cannot carry, and writes that value
 * empty.
 */
#include "base/TabSeparatedText.h"

#include <QStringEncoder>

namespace base {

void TabSeparatedText::appendHeader(std::span<const QString> names)
{
    appendLine(names);
}

void TabSeparatedText::appendRow(const QString& macAddress, std::span<QString> values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (isWritable(values[i]))
            continue;
        // The column is the value's index in the row: a tab in the third value records column 2.
        m_refused.append({.macAddress = macAddress, .column = static_cast<int>(i)});
        values[i].clear();
    }
    appendLine(values);
}

TabSeparatedBytes TabSeparatedText::bytes() const
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return {.bytes = encoder.encode(m_text), .refused = m_refused};
}

bool TabSeparatedText::isWritable(const QString& value) const
{
    for (const QChar c : value) {
        if (c == u'\t' || c == u'\r' || c == u'\n' || m_extraRefused.contains(c))
            return false;
    }
    return true;
}

void TabSeparatedText::appendLine(std::span<const QString> values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_text += u'\t';
        m_text += values[i];
    }
    m_text += u"\r\n";
}

} // namespace base
