#pragma once

namespace app {

// The addressing the network page offers for a camera.
enum class AddressingChoice
{
    KeepCurrent,
    Dhcp,
    StaticIp,
    Pppoe, // offered and checked when the camera dials PPPoE: keeps it dialling
};

} // namespace app
