#include "ui/CTransparentRadioButton.h"

#include "ui/ChoicePainting.h"
#include "ui/SkinPalette.h"

#include <QPainter>

namespace ui {

CTransparentRadioButton::CTransparentRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent), m_textColor(palette::kPrimaryText)
{
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CTransparentRadioButton::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QSize CTransparentRadioButton::sizeHint() const
{
    return choiceSizeHint(*this);
}

QSize CTransparentRadioButton::minimumSizeHint() const
{
    return sizeHint();
}

bool CTransparentRadioButton::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void CTransparentRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    prepareChoicePainter(painter, *this);
    paintRadioIndicator(painter, *this);
    paintChoiceTextAndFocus(painter, *this, m_textColor);
}

void CTransparentRadioButton::enterEvent(QEnterEvent* event)
{
    update();
    QRadioButton::enterEvent(event);
}

void CTransparentRadioButton::leaveEvent(QEvent* event)
{
    update();
    QRadioButton::leaveEvent(event);
}

} // namespace ui
