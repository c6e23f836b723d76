#pragma once

#include <array>
#include <QByteArray>

namespace http {

// A camera's MSN notification settings as msn.cgi exchanges them (8-bit texts as the
// camera sent them). Sizes include the terminating zero of the camera's buffers.
struct MsnAccount
{
    static constexpr qsizetype kAccountSize = 114;
    static constexpr qsizetype kPasswordSize = 17;
    static constexpr qsizetype kFriendlyNameSize = 130;
    static constexpr int kBuddyCount = 5;

    struct Buddy
    {
        int enabled = 0; // 0 or 1
        QByteArray account;

        friend bool operator==(const Buddy&, const Buddy&) = default;
    };

    QByteArray account;
    QByteArray password;
    QByteArray friendlyName;
    std::array<Buddy, kBuddyCount> buddies;

    friend bool operator==(const MsnAccount&, const MsnAccount&) = default;
};

} // namespace http
