#pragma once

#include <QRect>

class QPainter;

namespace ui {

// How an owner-drawn list draws one item: the drawing strategy of a CODrawCombo.
class CDrawC
{
public:
    virtual ~CDrawC() = default;

    // Draws the item with that data into rect.
    virtual void drawItem(QPainter& painter, const QRect& rect, int itemData, bool selected,
                          bool focused) const = 0;
};

} // namespace ui
