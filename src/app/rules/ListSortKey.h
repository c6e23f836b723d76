#pragma once

#include <QString>
#include <QVariant>

namespace app {

// How a column of a camera list sorts.
enum class ListColumnKind
{
    RowNumber, // numbers the rows as shown: not sorted by
    Address,   // dotted IPv4 addresses, as numbers
    Text,      // exact text comparison
};

// The key a list view sorts a cell by.
QVariant listSortKey(const QString& text, ListColumnKind kind);

} // namespace app
