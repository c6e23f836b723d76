#pragma once

#include "app/rules/FreeAddressSearch.h"
#include "camera/FrameHeader.h"
#include "camera/NetworkBlock.h"

#include <optional>
#include <QString>

namespace app {

// Simple mode decides the camera's addressing from the PC adapter the camera answered
// through (its settings as the last multicast request carried them) and the network type
// the camera detected ("DHCP", "StaticIP" or "PPPoE"): DHCP when the PC itself uses DHCP
// with a real lease, a static address next to the PC's when the PC is static, when the
// camera dials PPPoE, or when the PC got no lease (169.254.x.x/16).
bool simpleModeUsesDhcp(const discovery::FrameHeader& pcAdapter, const QString& detectedType);

// Static settings next to the PC's: the first host after the PC's address in the subnet of
// the adapter the camera answered through (adapterAddress with adapterMask) that nobody
// answers at (findFreeAddress), that mask, and the gateway and DNS servers of the adapter
// as the camera's header carries them (pcAdapter). std::nullopt when no probed host is
// free or the adapter's subnet has no host to give.
std::optional<discovery::NetworkBlock>
simpleModeStaticSettings(const discovery::FrameHeader& pcAdapter, const QString& adapterAddress,
                         const QString& adapterMask, const AddressProbe& probe,
                         const ProbePause& pause);

} // namespace app
