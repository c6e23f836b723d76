#pragma once

#include <QString>

namespace app {

// Asks the user for a camera's user name and password after the camera refused the
// current ones.
class LoginPrompt
{
public:
    virtual ~LoginPrompt() = default;
    // False when the user cancels; on true both texts are non-empty.
    virtual bool ask(QString& userName, QString& password) = 0;
};

} // namespace app
