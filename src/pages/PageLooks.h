#pragma once

#include "ui/PictureLook.h"

class QWidget;

namespace base {
class TextLookup;
}

namespace pages {

// The copyright line the pages show when the language file has none.
inline constexpr char kCopyrightLine[] = "Copyright (C) Talvenor. All rights reserved.";

// The looks the pages give their skinned controls.

// A text label in the given colour; wrapping labels break at words, the others shorten
// with "...".
ui::PictureLook labelLook(const ui::StyleRecord& style, const QColor& color, bool wraps);
// Next: a gold plate with dark text.
ui::PictureLook nextButtonLook(const ui::StyleRecord& style);
// Back: an outlined button with white text.
ui::PictureLook backButtonLook(const ui::StyleRecord& style);
// The wide gold plate (Start, Search) with dark text.
ui::PictureLook wideButtonLook(const ui::StyleRecord& style);
// A dialog's small outlined button with white text.
ui::PictureLook smallButtonLook(const ui::StyleRecord& style);

// A control's style entry and text from the language file in use.
ui::StyleRecord readStyle(const QString& styleSection, const char* key, const char* defaultText,
                          const base::TextLookup& texts);

// A text field or a plain combo box: a raised panel with a gold edge while it has the focus.
void applyFieldLook(QWidget& field);

// Names a field for assistive tools, by the label beside it; a combo box's list as well.
void nameField(QWidget& field, const QString& name);

// Places a plain Qt control and sets its font from its style entry.
void placeControl(QWidget& control, const ui::StyleRecord& style);

} // namespace pages
