#pragma once

#include "ui/PictureLook.h"

#include <array>
#include <QPixmap>

class QPainter;

namespace ui {

// A picture control's bitmaps by PictureState, loaded for one device pixel ratio.
using PictureBitmaps = std::array<QPixmap, 4>;

// Draws the state's bitmap scaled to bounds. A missing state bitmap falls back to the
// normal one, drawn lighter for hover, darker for pressed and faded when disabled, so
// that the states stay apart; lightenHover also lightens a hover bitmap of its own.
// The normal bitmap must be there.
void paintBitmapButton(QPainter& painter, const QRect& bounds, const PictureBitmaps& bitmaps,
                       PictureState state, bool lightenHover);

// The look of a button when the skin has no bitmap for it: a rounded gold plate that
// lightens under the mouse, darkens when pressed and turns grey when disabled.
void paintPlainButton(QPainter& painter, const QRect& bounds, PictureState state);
QColor plainButtonTextColor(PictureState state);

// The width a button's text may take: its bounds less 2 pixels at each side.
int buttonTextWidth(const QRect& bounds);
// One line centred in bounds with the painter's font, shortened with "..." to fit
// buttonTextWidth.
void paintButtonText(QPainter& painter, const QRect& bounds, const QString& text, QColor color,
                     QPoint offset);

// Left-aligned text: one line centred vertically, or wrapped at words from the top.
void paintLabelText(QPainter& painter, const QRect& bounds, const QString& text, QColor color,
                    bool wordBreak);

} // namespace ui
