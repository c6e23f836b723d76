#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace ui {

// The colours of the skin's plain look, shared by the controls that draw themselves.
namespace palette {
inline const QColor kPageTop(0x12, 0x18, 0x21);
inline const QColor kPageBottom(0x1C, 0x25, 0x32);
inline const QColor kPanel(0x22, 0x2C, 0x39);
inline const QColor kPanelAlternate(0x1E, 0x27, 0x33);
inline const QColor kPanelBorder(0x33, 0x40, 0x4F);
inline const QColor kPrimaryText(0xFF, 0xFF, 0xFF);
inline const QColor kSecondaryText(0xB7, 0xC1, 0xCC);
inline const QColor kDisabledText(0xC8, 0xC8, 0xC8);
inline const QColor kDisabledFill(0x3A, 0x43, 0x50);
inline const QColor kTextOnAccent(0x12, 0x18, 0x21);
inline const QColor kAccent(0xD9, 0xA6, 0x00);
inline const QColor kAccentHover(0xF0, 0xBC, 0x14);
inline const QColor kAccentPressed(0xB3, 0x89, 0x00);
inline const QColor kError(0xE5, 0x53, 0x4B);
inline const QColor kSuccess(0x3F, 0xB9, 0x50);

// The accent at a quarter strength over the panel: a selected row or item.
inline QColor selectionFill()
{
    const auto mix = [](int accent, int panel) { return (accent + 3 * panel) / 4; };
    return QColor(mix(kAccent.red(), kPanel.red()), mix(kAccent.green(), kPanel.green()),
                  mix(kAccent.blue(), kPanel.blue()));
}
} // namespace palette

// The keyboard focus mark: a 2 px gold ring along the inside of bounds with a thin dark
// line inside it, so that it also shows on a gold control.
void paintFocusRing(QPainter& painter, const QRectF& bounds, qreal radius);

} // namespace ui
