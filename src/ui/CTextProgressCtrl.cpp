/*
 * Keeps a range, a position and colours, and each setter schedules a repaint. Painting asks
 * fraction for the part done. It fills that share of the width, or of the height from the bottom,
 * over the background. Text is drawn only for a horizontal bar with text turned on.
 */
#include "ui/CTextProgressCtrl.h"

#include "ui/SkinPalette.h"

#include <algorithm>
#include <QPainter>

namespace ui {

CTextProgressCtrl::CTextProgressCtrl(QWidget* parent)
    : QWidget(parent), m_barColour(palette::kAccent), m_backgroundColour(palette::kPanel)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    setFont(font);
}

void CTextProgressCtrl::setRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    update();
}

void CTextProgressCtrl::setPosition(int position)
{
    m_position = position;
    update();
}

void CTextProgressCtrl::setText(const QString& text)
{
    m_text = text;
    update();
}

void CTextProgressCtrl::setBarColour(const QColor& colour)
{
    m_barColour = colour;
    update();
}

void CTextProgressCtrl::setBackgroundColour(const QColor& colour)
{
    m_backgroundColour = colour;
    update();
}

void CTextProgressCtrl::setShowText(bool show)
{
    m_showText = show;
    update();
}

void CTextProgressCtrl::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

std::optional<qreal> CTextProgressCtrl::fraction() const
{
    if (m_upper == m_lower)
        return std::nullopt;
    // The division is done in qreal. Example: range 0..200 at position 50 gives 0.25. A position
    // past upper clamps to 1, and one below lower clamps to 0.
    const qreal done = qreal(m_position - m_lower) / (qreal(m_upper) - m_lower);
    return std::clamp(done, 0.0, 1.0);
}

QString CTextProgressCtrl::shownText() const
{
    if (!m_text.isEmpty())
        return m_text;
    // Truncates rather than rounds, so 0.999 shows 99% and 100% appears only when done is 1. An
    // empty range never paints, so value_or(0) only serves direct callers of shownText.
    return QStringLiteral("%1%").arg(int(fraction().value_or(0) * 100));
}

void CTextProgressCtrl::paintEvent(QPaintEvent*)
{
    const std::optional<qreal> done = fraction();
    if (!done)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColour);
    if (m_orientation == Qt::Horizontal) {
        painter.fillRect(QRectF(0, 0, width() * *done, height()), m_barColour);
        if (m_showText)
            drawText(painter);
    } else {
        const qreal filled = height() * *done;
        painter.fillRect(QRectF(0, height() - filled, width(), filled), m_barColour);
    }
}

void CTextProgressCtrl::drawText(QPainter& painter) const
{
    painter.setPen(palette::kPrimaryText);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shownText());
}

} // namespace ui
