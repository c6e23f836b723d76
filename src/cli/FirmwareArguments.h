#pragma once

#include "batch/FirmwareImages.h"
#include "cli/Checked.h"

#include <QStringList>

namespace cli {

// batch upgrade's --firmware values: PATH (the image for every camera) or MODEL=PATH (the
// image for one model), each image a readable, non-empty file. At most one PATH and one
// image per model.
Checked<batch::FirmwareImages> checkFirmwareImages(const QStringList& values);

} // namespace cli
