#pragma once

#include "CameraConfig.h"

#include <optional>
#include <QByteArray>
#include <QString>
#include <vector>

namespace camsim {

// The fleet file: either a list of camera entries, or an object
// {"defaults": {...}, "cameras": [...]} whose defaults are merged under every entry
// (objects key by key, everything else replaced). See README.md.
std::optional<std::vector<CameraConfig>> parseFleet(const QByteArray& json, QString* error);
std::optional<std::vector<CameraConfig>> loadFleet(const QString& path, QString* error);

} // namespace camsim
