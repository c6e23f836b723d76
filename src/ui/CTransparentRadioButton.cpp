/*
 * Gives TransparentChoice its indicator through the shared radio painter, which reads the button
 * itself.
 */
#include "ui/CTransparentRadioButton.h"

namespace ui {

CTransparentRadioButton::CTransparentRadioButton(const QString& text, QWidget* parent)
    : TransparentChoice(text, parent)
{
}

void CTransparentRadioButton::paintIndicator(QPainter& painter)
{
    paintRadioIndicator(painter, *this);
}

} // namespace ui
