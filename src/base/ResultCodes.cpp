/*
 * Gives printable names for result codes: four codes map to their constant names, and every other
 * value prints as its decimal number.
 */
#include "base/ResultCodes.h"

namespace base::result {

QString resultCodeName(int code)
{
    switch (code) {
    case CONNECTION_SUCCESS:
        return QStringLiteral("CONNECTION_SUCCESS");
    case CONNECTION_TIMEOUT:
        return QStringLiteral("CONNECTION_TIMEOUT");
    case CONNECTION_ILLEGAL_IP:
        return QStringLiteral("CONNECTION_ILLEGAL_IP");
    case CONFIG_ERROR:
        return QStringLiteral("CONFIG_ERROR");
    default:
        return QString::number(code);
    }
}

} // namespace base::result
