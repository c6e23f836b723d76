/*
 * Paints list items through a CDrawC strategy. Each item gets its rectangle, the integer in its
 * Qt::UserRole data, and its selected and focused flags. Every item reports the same fixed size.
 */
#include "ui/DrawCItemDelegate.h"

#include "ui/CDrawC.h"

#include <QPainter>

namespace ui {

// The strategy is held by reference, so it must outlive the delegate.
DrawCItemDelegate::DrawCItemDelegate(const CDrawC& strategy, QSize itemSize, QObject* parent)
    : QStyledItemDelegate(parent), m_strategy(strategy), m_itemSize(itemSize)
{
}

void DrawCItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // Saving and restoring keeps whatever the strategy changes on the painter from leaking into
    // the next item.
    painter->save();
    m_strategy.drawItem(*painter, option.rect, index.data(Qt::UserRole).toInt(),
                        option.state.testFlag(QStyle::State_Selected),
                        option.state.testFlag(QStyle::State_HasFocus));
    painter->restore();
}

QSize DrawCItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_itemSize;
}

} // namespace ui
