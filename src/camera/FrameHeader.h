#pragma once

#include "camera/FixedText.h"
#include "camera/Ipv4Text.h"

#include <array>
#include <cstddef>
#include <QtGlobal>

namespace discovery {

// The 64-byte header that starts every message of the multicast configuration protocol.
// The address part carries the sending PC adapter's settings in requests and is echoed
// by the camera in its search reply.
struct FrameHeader
{
    static constexpr std::size_t kSize = 64;

    using Ipv4 = Ipv4Octets;

    FixedText<16> modelName;
    quint16 command = 0;
    FixedText<18> macAddress;
    quint16 echo = 0;
    quint8 addressType = 0; // 1 DHCP, 0 static
    Ipv4 ipAddress{};
    Ipv4 subnetMask{};
    Ipv4 gateway{};
    Ipv4 dns1{};
    Ipv4 dns2{};
    std::array<quint8, 5> reserved{};

    friend bool operator==(const FrameHeader&, const FrameHeader&) = default;
};

} // namespace discovery
