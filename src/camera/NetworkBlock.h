#pragma once

#include "camera/FixedText.h"

#include <cstddef>
#include <QtGlobal>

namespace discovery {

// A camera's (or a PC adapter's) addressing, with addresses as dotted texts.
struct NetworkBlock
{
    static constexpr std::size_t kSize = 148;
    static constexpr qint32 kAddressTypeUnknown = -1;
    static constexpr qint32 kAddressTypeStatic = 0;
    static constexpr qint32 kAddressTypeDhcp = 1;

    qint32 addressType = kAddressTypeUnknown;
    FixedText<16> ipAddress;
    FixedText<16> subnetMask;
    FixedText<16> gateway;
    FixedText<16> dns1;
    FixedText<16> dns2;
    quint32 valueAt84 = 0; // carried as held
    FixedText<30> pppoeUserName;
    FixedText<30> pppoePassword;

    friend bool operator==(const NetworkBlock&, const NetworkBlock&) = default;
};

} // namespace discovery
