#pragma once

#include <QString>

namespace base {

// Shows a message to the user and waits until it is acknowledged: in the wizard a modal
// box with an exclamation icon and one OK button, on the command line a line on stderr.
class PopupPresenter
{
public:
    virtual ~PopupPresenter() = default;
    virtual void showWarning(const QString& caption, const QString& text) = 0;
};

} // namespace base
