#include "ui/CTransparentCheckBox.h"

#include "ui/ChoicePainting.h"
#include "ui/SkinPalette.h"

#include <QPainter>

namespace ui {

CTransparentCheckBox::CTransparentCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), m_textColor(palette::kPrimaryText)
{
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CTransparentCheckBox::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

QSize CTransparentCheckBox::sizeHint() const
{
    return choiceSizeHint(*this);
}

QSize CTransparentCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

bool CTransparentCheckBox::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void CTransparentCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    prepareChoicePainter(painter, *this);
    paintCheckIndicator(painter, *this, checkState());
    paintChoiceTextAndFocus(painter, *this, m_textColor);
}

void CTransparentCheckBox::enterEvent(QEnterEvent* event)
{
    update();
    QCheckBox::enterEvent(event);
}

void CTransparentCheckBox::leaveEvent(QEvent* event)
{
    update();
    QCheckBox::leaveEvent(event);
}

} // namespace ui
