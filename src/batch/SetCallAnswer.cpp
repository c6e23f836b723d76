/*
 * Reads a set call's outcome and refusal text from the reply through the CgiAnswer helpers.
 */
#include "batch/SetCallAnswer.h"

#include "http/CgiAnswer.h"

namespace batch {

SetCallStatus setCallStatus(QByteArrayView reply)
{
    const auto code = http::StatusCodeCharacter(reply);
    if (!code)
        return SetCallStatus::Unreported;
    return *code == '0' ? SetCallStatus::Accepted : SetCallStatus::Refused;
}

QString refusalDetail(QByteArrayView reply)
{
    QByteArray text = http::StatusStringText(reply).value_or(QByteArray());
    // Trailing line ends are stripped, so "bad value\r\n" becomes "bad value".
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return QString::fromUtf8(text);
}

} // namespace batch
