/*
 * Chooses where a popup goes near a window. It searches top-left positions 8 pixels apart and
 * keeps the one whose popup centre lies nearest the window's centre without overlapping any given
 * field. If every position overlaps a field, it searches again avoiding only the focused field.
 * Failing that, or when there are no positions, it centres the popup on the window.
 */
#include "ui/PopupPlacement.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ui {

namespace {

constexpr int kStep = 8;

qint64 distanceSquared(const QPoint& a, const QPoint& b)
{
    // Computed in 64 bits so that squaring large distances cannot overflow int.
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

bool coversAny(const QRect& place, const QList<QRect>& fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&](const QRect& field) { return place.intersects(field); });
}

// The places a popup's top-left corner may take: the window and a popup's size around it,
// within the screen.
QRect cornerArea(QSize popup, const QRect& window, const QRect& screen)
{
    // For a window at (100, 100) of 720 x 480 and a 200 x 100 popup, corners range from x -100 to
    // 819 and y 0 to 579, so the popup always touches or overlaps the window.
    QRect area = window.adjusted(-popup.width(), -popup.height(), 0, 0);
    if (!screen.isEmpty())
        area = area.intersected(screen.adjusted(0, 0, -popup.width(), -popup.height()));
    return area;
}

// The corner nearest the window's centre whose popup covers none of the fields.
std::optional<QPoint> nearestClearCorner(QSize popup, const QRect& window, const QRect& area,
                                         const QList<QRect>& fields)
{
    const QPoint centre = window.center();
    std::optional<QPoint> best;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (int y = area.top(); y <= area.bottom(); y += kStep) {
        for (int x = area.left(); x <= area.right(); x += kStep) {
            const QRect place(QPoint(x, y), popup);
            const qint64 distance = distanceSquared(place.center(), centre);
            // The strict comparison keeps the first position found on a tie, scanning rows from
            // the top and each row from the left.
            if (distance < bestDistance && !coversAny(place, fields)) {
                best = place.topLeft();
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

QPoint popupPosition(QSize popup, const QRect& window, const QRect& screen,
                     const QList<QRect>& fields, const QRect& focusedField)
{
    const QRect area = cornerArea(popup, window, screen);
    // An empty area, such as a popup larger than the screen, goes straight to centring.
    if (!area.isEmpty()) {
        if (const std::optional<QPoint> clear = nearestClearCorner(popup, window, area, fields))
            return *clear;
        if (!focusedField.isEmpty())
            if (const std::optional<QPoint> clear =
                    nearestClearCorner(popup, window, area, {focusedField}))
                return *clear;
    }
    // Shifts a popup-sized rectangle so that its centre matches the window's centre.
    return QRect(QPoint(), popup)
        .translated(window.center() - QRect(QPoint(), popup).center())
        .topLeft();
}

} // namespace ui
