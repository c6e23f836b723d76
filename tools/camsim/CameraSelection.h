#pragma once

#include "CameraConfig.h"

#include <optional>
#include <QString>
#include <vector>

namespace camsim {

// Which cameras of a fleet one process runs on one shared link.
namespace selection {

// "all", or indices and ranges separated by commas ("0-99,120,130-139"), each index below
// `fleetSize`; sorted, without repeats. nullopt with `error` set otherwise.
std::optional<std::vector<int>> parse(const QString& text, int fleetSize, QString* error);

// The selected cameras in `segment` (all of them when it is empty). Refused, with `error`
// set: none left, cameras of several segments (one interface is one link), or a MAC that two
// of them share (compared without regard to case).
std::optional<std::vector<CameraConfig>> pick(const std::vector<CameraConfig>& fleet,
                                              const std::vector<int>& indices,
                                              const QString& segment, QString* error);

} // namespace selection
} // namespace camsim
