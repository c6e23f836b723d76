#pragma once

#include "CameraConfig.h"
#include "JsonReader.h"

#include <QJsonObject>

namespace camsim {

// One fleet entry (fleet defaults already merged in) -> CameraConfig with every default
// filled. Problems go to `reader`; the result is only meaningful when reader.ok().
CameraConfig readCameraConfig(const QJsonObject& entry, int index, JsonReader& reader);

// The echo value of a camera without one in the fleet file: a fixed scramble of its MAC
// text, so it differs between cameras and stays the same from run to run.
std::uint16_t defaultEcho(const QString& mac);

// The address a DHCP request gives when no server answers.
Ipv4Settings fallbackDhcpAddress();

} // namespace camsim
