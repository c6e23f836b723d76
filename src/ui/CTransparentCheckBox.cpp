/*
 * Gives TransparentChoice its indicator by passing the box's check state to the shared check
 * painter.
 */
#include "ui/CTransparentCheckBox.h"

namespace ui {

CTransparentCheckBox::CTransparentCheckBox(const QString& text, QWidget* parent)
    : TransparentChoice(text, parent)
{
}

void CTransparentCheckBox::paintIndicator(QPainter& painter)
{
    paintCheckIndicator(painter, *this, checkState());
}

} // namespace ui
