/*
 * Picks the firmware image for a camera model.
 */
#include "batch/FirmwareImages.h"

namespace batch {

QString FirmwareImages::imageFor(const QString& modelName) const
{
    const auto image = byModel.constFind(modelName);
    // A model mapped to an empty path falls back to the default, just as a model with no entry
    // does.
    if (image != byModel.cend() && !image->isEmpty())
        return *image;
    return defaultImage;
}

} // namespace batch
