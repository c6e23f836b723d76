#pragma once

#include "batch/DeploymentPlan.h"

namespace batch {

// Adds the problems of the new static addresses of a configure run to the planned rows
// of the cameras that are on the network: an address that is none, one that two cameras
// would share, one another listed camera holds, one outside every PC adapter's subnet
// while no gateway is given, and one at which another device answers. The last is asked
// of the network's probe, for each address once, several at a time while events keep
// flowing; an address that is the camera's own or another listed camera's is not probed.
void checkNewAddresses(QList<PlanRow>& planned, const QList<CameraSettingsRow>& rows,
                       const discovery::CameraList& cameras, const PlanNetwork& network);

} // namespace batch
