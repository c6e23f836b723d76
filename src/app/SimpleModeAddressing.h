#pragma once

#include "discovery/FrameHeader.h"
#include "discovery/NetworkBlock.h"

#include <QString>

namespace app {

// Simple mode decides the camera's addressing from the PC adapter the camera answered
// through (its settings as the last multicast request carried them) and the network type
// the camera detected ("DHCP", "StaticIP" or "PPPoE"): DHCP when the PC itself uses DHCP
// with a real lease, a static address next to the PC's when the PC is static, when the
// camera dials PPPoE, or when the PC got no lease (169.254.x.x/16).
bool simpleModeUsesDhcp(const discovery::FrameHeader& pcAdapter, const QString& detectedType);

// Static settings for host number `host` in the PC adapter's /24, with the adapter's mask,
// gateway and DNS servers.
discovery::NetworkBlock simpleModeStaticSettings(const discovery::FrameHeader& pcAdapter, int host);

} // namespace app
