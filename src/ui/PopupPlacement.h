#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// Where a popup of that size goes over a window, all in screen coordinates: as near the
// window's centre as it can while it covers none of the window's fields; when the fields
// leave no such place, it keeps clear of the field with the focus at least. The popup may
// reach beyond a small window (the login dialog) but stays on the screen.
QPoint popupPosition(QSize popup, const QRect& window, const QRect& screen,
                     const QList<QRect>& fields, const QRect& focusedField);

} // namespace ui
