/*
 * Builds the scroll-bar style sheet from one template with two placeholders.
 */
#include "ui/ScrollBarLook.h"

namespace ui {

QString scrollBarSheet()
{
    // %1 is the 8 px thickness and %2 half of it, the handle's 4 px corner radius; the zero-sized
    // add-line and sub-line rules hide the arrow buttons, and the transparent pages let the track
    // show.
    return QStringLiteral(
               "QScrollBar { background: #1A222D; border: none; margin: 0; }"
               "QScrollBar:vertical { width: %1px; }"
               "QScrollBar:horizontal { height: %1px; }"
               "QScrollBar::handle { background: #3A4656; border-radius: %2px; }"
               "QScrollBar::handle:hover { background: #4A5869; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none;"
               " background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(kScrollBarWidth)
        .arg(kScrollBarWidth / 2);
}

} // namespace ui
