#pragma once

#include <QSortFilterProxyModel>

namespace ui {

// Sorts a table and numbers its rows as they are shown: the first column always reads
// 1..n from top to bottom, whatever the order.
class RowNumberProxyModel final : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace ui
