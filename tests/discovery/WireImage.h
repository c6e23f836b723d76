#pragma once

#include <cstddef>
#include <gtest/gtest.h>
#include <initializer_list>
#include <QByteArray>
#include <QByteArrayView>
#include <span>
#include <string>

namespace discovery_test {

// Expected wire bytes, put together by hand offset by offset from the byte tables, so
// that the codecs are checked against something that does not use them.
class WireImage final
{
public:
    explicit WireImage(qsizetype size, char fill = '\0') : m_bytes(size, fill) {}

    WireImage& text(qsizetype offset, QByteArrayView text)
    {
        if (fits(offset, text.size()))
            m_bytes.replace(offset, text.size(), text.toByteArray());
        return *this;
    }

    WireImage& u16(qsizetype offset, quint16 value)
    {
        return bytes(offset, {value & 0xFF, value >> 8});
    }

    WireImage& u32(qsizetype offset, quint32 value)
    {
        return bytes(offset, {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF),
                              int(value >> 24)});
    }

    WireImage& bytes(qsizetype offset, std::initializer_list<int> values)
    {
        if (fits(offset, static_cast<qsizetype>(values.size()))) {
            for (const int value : values)
                m_bytes[offset++] = static_cast<char>(value);
        }
        return *this;
    }

    WireImage& fill(qsizetype offset, qsizetype count, char value)
    {
        if (fits(offset, count))
            m_bytes.replace(offset, count, QByteArray(count, value));
        return *this;
    }

    const QByteArray& data() const { return m_bytes; }
    std::span<const std::byte> span() const
    {
        return std::as_bytes(
            std::span(m_bytes.constData(), static_cast<std::size_t>(m_bytes.size())));
    }

private:
    bool fits(qsizetype offset, qsizetype count)
    {
        if (offset >= 0 && count >= 0 && offset + count <= m_bytes.size())
            return true;
        ADD_FAILURE() << "expected image of " << m_bytes.size() << " bytes has no room for "
                      << count << " bytes at " << offset;
        return false;
    }

    QByteArray m_bytes;
};

// Bytes as spaced hex, so that a mismatch shows where it is (QByteArrayView also takes
// spans of std::byte).
inline std::string hex(QByteArrayView bytes)
{
    return bytes.toByteArray().toHex(' ').toStdString();
}

} // namespace discovery_test
