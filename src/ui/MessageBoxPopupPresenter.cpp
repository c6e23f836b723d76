/*
 * Shows warnings as a modal MessagePopup over the active window. popupPosition places it using the
 * window's screen rectangle, the screen's available area, and the screen rectangles of the
 * window's visible input fields. Without an active window the popup keeps its default place.
 */
#include "ui/MessageBoxPopupPresenter.h"

#include "ui/MessagePopup.h"
#include "ui/PopupPlacement.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

namespace ui {

namespace {

bool isField(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

QRect screenRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

} // namespace

QPoint popupPositionOver(const QWidget& window, QSize popup)
{
    QList<QRect> fields;
    QRect focused;
    // Fields are line edits, combo boxes and spin boxes, and hidden ones are skipped; focused
    // stays a null rectangle when no field has the focus.
    for (const QWidget* child : window.findChildren<const QWidget*>()) {
        if (!child->isVisible() || !isField(*child))
            continue;
        fields.append(screenRect(*child));
        if (child->hasFocus())
            focused = fields.last();
    }
    const QScreen* screen = window.screen();
    // A window without a screen passes an empty available area.
    return popupPosition(popup, screenRect(window), screen ? screen->availableGeometry() : QRect(),
                         fields, focused);
}

void MessageBoxPopupPresenter::showWarning(const QString& caption, const QString& text)
{
    QWidget* window = QApplication::activeWindow();
    MessagePopup popup(caption, text, window);
    // The size must be final before placing, since the position depends on it.
    popup.adjustSize();
    if (window)
        popup.move(popupPositionOver(*window, popup.size()));
    popup.exec();
}

} // namespace ui
