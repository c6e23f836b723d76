/*
 * Lays out and paints the skin's check boxes and radio buttons. The indicator square sits kMargin
 * from the left, centred vertically, and the text starts kSpacing after it; the size hint adds the
 * text's width and end padding. A paint event calls prepareChoicePainter first, then one indicator
 * function, then paintChoiceTextAndFocus. Colours follow the button's down, hover and enabled
 * state.
 */
#include "ui/ChoicePainting.h"

#include "ui/SkinPalette.h"

#include <algorithm>
#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr int kIndicatorSize = 16;
constexpr int kMargin = 3; // room for the focus ring
constexpr int kSpacing = 6;
constexpr int kTextEndPadding = 6; // between the text and the focus ring
constexpr qreal kOutlineWidth = 1.5;
constexpr qreal kBoxRadius = 3;
constexpr qreal kFocusRingRadius = 4;
constexpr qreal kDisabledOpacity = 0.45;

// The text starts after the margin, indicator and spacing, 3 + 16 + 6 = 25 px from the left, and
// stops kMargin short of the right edge.
QRect textRect(const QRect& bounds)
{
    const int left = kMargin + kIndicatorSize + kSpacing;
    return bounds.adjusted(left, 0, -kMargin, 0);
}

QColor outlineColor(const QAbstractButton& button)
{
    // Pressed wins over hover, and hover counts only while enabled, so a disabled control under
    // the mouse keeps the secondary colour.
    if (button.isDown())
        return palette::kAccentPressed;
    return button.underMouse() && button.isEnabled() ? palette::kPrimaryText
                                                     : palette::kSecondaryText;
}

QColor fillColor(const QAbstractButton& button)
{
    if (button.isDown())
        return palette::kAccentPressed;
    return button.underMouse() && button.isEnabled() ? palette::kAccentHover : palette::kAccent;
}

// The indicator's square with the outline's half width inside it.
QRectF outlineRect(const QAbstractButton& button)
{
    // A 1.5 px pen centred on the path would spill 0.75 px outside the 16 px square; shrinking by
    // half the width keeps the whole stroke inside it.
    const qreal inset = kOutlineWidth / 2;
    return QRectF(choiceIndicatorRect(button.rect())).adjusted(inset, inset, -inset, -inset);
}

} // namespace

QRect choiceIndicatorRect(const QRect& bounds)
{
    // For a 22 px tall control the top is (22 - 16) / 2 = 3; integer division drops the half pixel
    // on odd heights.
    return QRect(bounds.left() + kMargin, bounds.top() + (bounds.height() - kIndicatorSize) / 2,
                 kIndicatorSize, kIndicatorSize);
}

QSize choiceSizeHint(const QAbstractButton& button)
{
    const QFontMetrics metrics = button.fontMetrics();
    const int width = kMargin + kIndicatorSize + kSpacing +
                      metrics.horizontalAdvance(button.text()) + kTextEndPadding;
    // The height is the taller of indicator and text line, plus a margin above and below; a 14 px
    // text line gives 16 + 6 = 22.
    return QSize(width, std::max(kIndicatorSize, metrics.height()) + 2 * kMargin);
}

void prepareChoicePainter(QPainter& painter, const QAbstractButton& button)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Opacity applies to everything this painter draws afterwards, indicator and text alike.
    if (!button.isEnabled())
        painter.setOpacity(kDisabledOpacity);
}

void paintCheckIndicator(QPainter& painter, const QAbstractButton& button,
                         Qt::CheckState checkState)
{
    const QRectF box = outlineRect(button);
    painter.save();
    // Unchecked draws only the outline and returns early, restoring the state saved above.
    if (checkState == Qt::Unchecked) {
        painter.setPen(QPen(outlineColor(button), kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kBoxRadius, kBoxRadius);
        painter.restore();
        return;
    }
    painter.setPen(QPen(fillColor(button), kOutlineWidth));
    painter.setBrush(fillColor(button));
    painter.drawRoundedRect(box, kBoxRadius, kBoxRadius);
    painter.setPen(QPen(palette::kTextOnAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The mark's points are offsets inside the outline rectangle, which is 16 - 1.5 = 14.5 px
    // wide.
    const QPointF origin = box.topLeft();
    if (checkState == Qt::PartiallyChecked) {
        painter.drawLine(origin + QPointF(4, 7.25), origin + QPointF(10.5, 7.25));
    } else {
        QPainterPath mark(origin + QPointF(3.5, 7.5));
        mark.lineTo(origin + QPointF(6.25, 10.25));
        mark.lineTo(origin + QPointF(11, 4.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mark);
    }
    painter.restore();
}

void paintRadioIndicator(QPainter& painter, const QAbstractButton& button)
{
    const QRectF circle = outlineRect(button);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    if (!button.isChecked()) {
        painter.setPen(QPen(outlineColor(button), kOutlineWidth));
        painter.drawEllipse(circle);
        painter.restore();
        return;
    }
    painter.setPen(QPen(fillColor(button), kOutlineWidth));
    painter.drawEllipse(circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor(button));
    // The 4 px dot sits well inside the ring, whose outline radius is 14.5 / 2 = 7.25 px.
    painter.drawEllipse(circle.center(), 4, 4);
    painter.restore();
}

void paintChoiceTextAndFocus(QPainter& painter, const QAbstractButton& button,
                             const QColor& textColor)
{
    painter.save();
    painter.setPen(textColor);
    painter.setFont(button.font());
    painter.drawText(textRect(button.rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     button.text());
    painter.restore();
    // The ring is drawn after the restore, so it uses the painter state set by
    // prepareChoicePainter, including the disabled fade.
    if (!button.hasFocus())
        return;
    // Around the indicator and text only, however wide the page made the control.
    QRect ring = button.rect();
    // Taking the smaller width keeps the ring inside a control that is narrower than its hint.
    ring.setWidth(std::min(ring.width(), choiceSizeHint(button).width()));
    paintFocusRing(painter, ring, kFocusRingRadius);
}

} // namespace ui
