/*
 * Replaces column 0's display and tooltip text with the shown row's one-based number; all else
 * passes through.
 */
#include "ui/RowNumberProxyModel.h"

namespace ui {

QVariant RowNumberProxyModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.column() == 0 &&
        (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return QString::number(index.row() + 1);
    return QSortFilterProxyModel::data(index, role);
}

} // namespace ui
