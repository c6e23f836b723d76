/*
 * Draws the focus ring between save and restore, which leaves the caller's painter state
 * untouched.
 */
#include "ui/SkinPalette.h"

#include <algorithm>
#include <QPainter>
#include <QPen>

namespace ui {

void paintFocusRing(QPainter& painter, const QRectF& bounds, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::kAccentHover, 2));
    painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), radius, radius);
    painter.setPen(QPen(palette::kTextOnAccent, 1));
    // The 2 px ring covers 0 to 2 px in from the edge, and this 1 px line covers 2 to 3 px; its
    // radius is 2 less, floored at 0.
    painter.drawRoundedRect(bounds.adjusted(2.5, 2.5, -2.5, -2.5), std::max(radius - 2, 0.0),
                            std::max(radius - 2, 0.0));
    painter.restore();
}

} // namespace ui
