#pragma once

#include "base/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace discovery {

// A text field of N bytes as the cameras hold it: UTF-8, zero-padded. A text may fill
// the whole field, in which case it has no terminating zero.
template <std::size_t N> class FixedText final
{
    static_assert(N > 0);

public:
    static constexpr std::size_t kSize = N;

    // The bytes up to the first zero, or all N when the field is full.
    QByteArray bytes() const { return QByteArray(m_bytes.data(), length()); }
    QString text() const { return QString::fromUtf8(m_bytes.data(), length()); }
    qsizetype length() const
    {
        return std::find(m_bytes.begin(), m_bytes.end(), '\0') - m_bytes.begin();
    }
    bool isEmpty() const { return m_bytes[0] == '\0'; }

    // Wire semantics: keeps at most N bytes; the text may fill the field.
    void assign(QByteArrayView text) { store(text, N); }

    // Keeps at most N - 1 bytes so that the field always ends with a zero.
    void assignTerminated(QByteArrayView text) { store(text, N - 1); }

    // Takes the text only when it and its terminating zero fit; otherwise leaves the
    // field as it was and returns false.
    bool assignIfFitsWithTerminator(QByteArrayView text)
    {
        if (static_cast<std::size_t>(text.size()) > N - 1)
            return false;
        store(text, N - 1);
        return true;
    }

    void clear() { m_bytes.fill('\0'); }

    // The field as laid out on the wire, for the byte codecs.
    std::array<char, N>& raw() { return m_bytes; }
    const std::array<char, N>& raw() const { return m_bytes; }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    // Copies up to maxBytes bytes and zero-fills the rest; a cut never splits a UTF-8
    // character.
    void store(QByteArrayView text, std::size_t maxBytes)
    {
        const qsizetype count = base::utf8PrefixLength(text, static_cast<qsizetype>(maxBytes));
        std::copy_n(text.data(), count, m_bytes.begin());
        std::fill(m_bytes.begin() + count, m_bytes.end(), '\0');
    }

    std::array<char, N> m_bytes{};
};

} // namespace discovery
