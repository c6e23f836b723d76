/*
 * Draws one item of a picture list. It fills the cell with the selection colour or the panel
 * colour, then copies the item's row from the strip. A selected item that also has focus gets a
 * dotted outline.
 */
#include "ui/CPicDrawC.h"

#include "ui/SkinPalette.h"

#include <QPainter>

namespace ui {

int stripImageIndex(int itemData)
{
    // Any data outside 0..21, such as -1 or 22, picks image 0, so unknown data shows the first
    // picture.
    return itemData >= 0 && itemData < CPicDrawC::kImageCount ? itemData : 0;
}

CPicDrawC::CPicDrawC(QPixmap strip, QSize itemSize)
    : m_strip(std::move(strip)), m_itemSize(itemSize)
{
}

void CPicDrawC::drawItem(QPainter& painter, const QRect& rect, int itemData, bool selected,
                         bool focused) const
{
    painter.fillRect(rect, selected ? palette::selectionFill() : palette::kPanel);
    const bool focusedSelection = selected && focused;
    // Example: data 3, selected and focused, gives top 3 x 32 + 16 = 112; the same item unselected
    // gives 96.
    const int top =
        stripImageIndex(itemData) * kRowHeight + (focusedSelection ? kSelectedOffset : 0);
    // The source rectangle is in the strip's device pixels.
    const qreal ratio = m_strip.devicePixelRatio();
    const QRectF source(0, top * ratio, m_itemSize.width() * ratio, m_itemSize.height() * ratio);
    painter.drawPixmap(QRectF(rect.topLeft(), QSizeF(m_itemSize)), m_strip, source);
    if (focusedSelection) {
        painter.setPen(QPen(palette::kPrimaryText, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

} // namespace ui
