#pragma once

#include "ui/PictureLook.h"

namespace ui {

// The looks of the skinned text labels and buttons the pages show.

// A text label in the given colour; wrapping labels break at words, the others shorten
// with "...".
PictureLook labelLook(const StyleRecord& style, const QColor& color, bool wraps);
// Next: a gold plate with dark text.
PictureLook nextButtonLook(const StyleRecord& style);
// Back: an outlined button with white text.
PictureLook backButtonLook(const StyleRecord& style);
// The wide gold plate (Start, Search) with dark text.
PictureLook wideButtonLook(const StyleRecord& style);
// A dialog's small outlined button with white text.
PictureLook smallButtonLook(const StyleRecord& style);

} // namespace ui
