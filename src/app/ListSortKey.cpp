/*
 * Turns a list cell's text into a sort key: row numbers all sort equal, addresses by their 32-bit
 * IPv4 value.
 */
#include "app/ListSortKey.h"

#include <QHostAddress>

namespace app {

QVariant listSortKey(const QString& text, ListColumnKind kind)
{
    switch (kind) {
    case ListColumnKind::RowNumber:
        return 0;
    case ListColumnKind::Address:
        return QHostAddress(text).toIPv4Address();
    case ListColumnKind::Text:
        break;
    }
    return text;
}

} // namespace app
