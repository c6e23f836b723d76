/*
 * Turns a cell's text into a sort key. Addresses become numbers, and all other columns sort by
 * their text.
 */
#include "app/rules/ListSortKey.h"

#include "camera/Ipv4Text.h"

namespace app {

QVariant listSortKey(const QString& text, ListColumnKind kind)
{
    switch (kind) {
    case ListColumnKind::RowNumber:
        // Every row gets the same key, so the number column never reorders anything.
        return 0;
    case ListColumnKind::Address:
        // Text that does not parse as an address sorts as 0, ahead of any real address.
        return discovery::parseNumericAddress(text).value_or(0);
    case ListColumnKind::Text:
        break;
    }
    return text;
}

} // namespace app
