#pragma once

#include "camera/FixedText.h"

#include <cstddef>
#include <QString>
#include <QtGlobal>

namespace discovery {

// The login the wizard uses for a camera. User name and password travel as plain UTF-8
// and must fit their 30-byte fields together with a terminating zero.
struct AuthBlock
{
    static constexpr std::size_t kSize = 68;

    quint32 valueAt0 = 0; // carried as held
    FixedText<30> userName;
    FixedText<30> password;
    qint32 privilegeLevel = 1; // as reported by the camera; -1 when it reported none

    // Both refuse a text that does not fit and then keep the previous value.
    bool setUserName(const QString& name)
    {
        return userName.assignIfFitsWithTerminator(name.toUtf8());
    }
    bool setPassword(const QString& text)
    {
        return password.assignIfFitsWithTerminator(text.toUtf8());
    }

    friend bool operator==(const AuthBlock&, const AuthBlock&) = default;
};

} // namespace discovery
