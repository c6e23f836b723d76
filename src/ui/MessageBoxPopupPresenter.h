#pragma once

#include "base/PopupPresenter.h"

namespace ui {

// The wizard's popups: a modal message box with the warning icon and one OK button, over
// the page in front.
class MessageBoxPopupPresenter final : public base::PopupPresenter
{
public:
    void showWarning(const QString& caption, const QString& text) override;
};

} // namespace ui
