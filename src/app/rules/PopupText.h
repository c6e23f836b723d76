#pragma once

#include <QString>

namespace app {

// A "UI_PopupMessage" key with its built-in default.
struct PopupText
{
    QString key;
    QString defaultText;

    friend bool operator==(const PopupText&, const PopupText&) = default;
};

} // namespace app
