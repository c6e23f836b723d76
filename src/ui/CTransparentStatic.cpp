/*
 * A label that never fills its background and keeps the same text colour when disabled, so the
 * page under it shows through.
 */
#include "ui/CTransparentStatic.h"

#include "ui/SkinPalette.h"

namespace ui {

CTransparentStatic::CTransparentStatic(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAutoFillBackground(false);
    setTextColor(palette::kPrimaryText);
}

void CTransparentStatic::setTextColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, color);
    setPalette(colours);
}

void CTransparentStatic::setText(const QString& text)
{
    // The parent is repainted over the label's geometry both before and after the change. This
    // covers the areas of both texts when the geometry changes with the text.
    if (parentWidget() != nullptr)
        parentWidget()->update(geometry());
    QLabel::setText(text);
    if (parentWidget() != nullptr)
        parentWidget()->update(geometry());
}

} // namespace ui
