#include "base/Utf8Text.h"

namespace base {
namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

qsizetype utf8PrefixLength(QByteArrayView text, qsizetype maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    if (maxBytes <= 0)
        return 0;
    // A character has at most three continuation bytes (10xxxxxx) after its lead byte.
    qsizetype cut = maxBytes;
    for (int step = 0; step < 3 && cut > 0 && isContinuationByte(text[cut]); ++step)
        --cut;
    return isContinuationByte(text[cut]) ? maxBytes : cut;
}

QByteArray utf8Truncated(const QString& text, qsizetype maxBytes)
{
    QByteArray bytes = text.toUtf8();
    bytes.truncate(utf8PrefixLength(bytes, maxBytes));
    return bytes;
}

} // namespace base
