#pragma once

#include "ui/CDrawC.h"

#include <QPixmap>
#include <QSize>

namespace ui {

// Draws items as pictures cut from one vertical strip: item n is the row n x 32 pixels
// down, its selected-and-focused look 16 pixels lower, each itemSize large.
class CPicDrawC final : public CDrawC
{
public:
    static constexpr int kRowHeight = 32;
    static constexpr int kSelectedOffset = 16;
    static constexpr int kImageCount = 22;

    CPicDrawC(QPixmap strip, QSize itemSize);

    QSize itemSize() const { return m_itemSize; }
    void drawItem(QPainter& painter, const QRect& rect, int itemData, bool selected,
                  bool focused) const override;

private:
    QPixmap m_strip;
    QSize m_itemSize;
};

// The strip image n is drawn for an item's data: 0 for data outside the strip.
int stripImageIndex(int itemData);

} // namespace ui
