#pragma once

#include "ui/ControlLooks.h"
#include "ui/PageChrome.h"

class QWidget;

namespace app {
class WizardSession;
}

namespace base {
class TextLookup;
}

namespace pages {

// The chrome of the two IP address pages (network and static IP), which number their labels.
ui::PageChromeConfig addressPageChrome(app::WizardSession& session);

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
