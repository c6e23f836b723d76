#pragma once

#include <QStyledItemDelegate>

namespace ui {

class CDrawC;

// Draws the items of a list with a drawing strategy; the item's data is Qt::UserRole.
class DrawCItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    DrawCItemDelegate(const CDrawC& strategy, QSize itemSize, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CDrawC& m_strategy;
    QSize m_itemSize;
};

} // namespace ui
