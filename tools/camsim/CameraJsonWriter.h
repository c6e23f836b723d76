#pragma once

#include "CameraConfig.h"
#include "CameraData.h"

#include <QJsonObject>

namespace camsim {

// A camera in the fleet file's own vocabulary, every default spelt out: the fixed part
// from `config`, the live part from `live` (what the state dump shows).
QJsonObject cameraToJson(const CameraConfig& config, const CameraData& live);

} // namespace camsim
