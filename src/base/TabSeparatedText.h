#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

namespace base {

// A value left out of a file because it holds a character the format cannot carry.
struct RefusedValue
{
    QString macAddress; // of the camera whose row holds the value
    int column = 0;

    friend bool operator==(const RefusedValue&, const RefusedValue&) = default;
};

struct TabSeparatedBytes
{
    QByteArray bytes;
    QList<RefusedValue> refused;
};

// Builds a table file of the wizard's lists: UTF-16LE with byte-order mark, values
// separated by TAB, lines ended by CR LF. The formats have no quoting, so a value holding
// a TAB, CR, LF or one of the extra refused characters is written empty and listed.
class TabSeparatedText final
{
public:
    explicit TabSeparatedText(QString extraRefusedCharacters = QString())
        : m_extraRefused(std::move(extraRefusedCharacters))
    {
    }

    void appendHeader(std::span<const QString> names);
    // One camera's row; refused values are cleared in place.
    void appendRow(const QString& macAddress, std::span<QString> values);
    TabSeparatedBytes bytes() const;

private:
    bool isWritable(const QString& value) const;
    void appendLine(std::span<const QString> values);

    QString m_extraRefused;
    QString m_text;
    QList<RefusedValue> m_refused;
};

} // namespace base
