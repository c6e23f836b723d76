#pragma once

#include <QString>

namespace ui {

// The skin's scroll bars: a thin dark track with a lighter handle that brightens under the
// mouse, no arrow buttons.
inline constexpr int kScrollBarWidth = 8;

// The style-sheet rules that give the scroll bars of a widget and its children that look;
// a widget's own sheet appends them to its rules.
QString scrollBarSheet();

} // namespace ui
