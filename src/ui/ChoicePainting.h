#pragma once

#include <QRect>
#include <QSize>

class QAbstractButton;
class QColor;
class QPainter;

namespace ui {

// Layout and drawing shared by the skin's check box and radio button: a 16 px indicator
// at the left, the text after it, a gold focus ring around the whole control. Nothing
// erases the background, so the page shows through.
QRect choiceIndicatorRect(const QRect& bounds);
QSize choiceSizeHint(const QAbstractButton& button);

// Antialiased, and faded when the control is disabled.
void prepareChoicePainter(QPainter& painter, const QAbstractButton& button);
// Unchecked: an outlined box; checked: gold with a dark check mark (a dash when partly).
void paintCheckIndicator(QPainter& painter, const QAbstractButton& button,
                         Qt::CheckState checkState);
// Unchecked: an outlined circle; checked: a gold ring around a gold dot.
void paintRadioIndicator(QPainter& painter, const QAbstractButton& button);
// The text after the indicator and, with keyboard focus, the ring.
void paintChoiceTextAndFocus(QPainter& painter, const QAbstractButton& button,
                             const QColor& textColor);

} // namespace ui
