#pragma once

#include <QMap>
#include <QString>

namespace batch {

// Which firmware image each camera of an upgrade gets: the image chosen for its model
// name, else the default image.
struct FirmwareImages
{
    QMap<QString, QString> byModel; // model name (exact) -> image path
    QString defaultImage;

    // The image path for a camera of this model; empty when none applies.
    QString imageFor(const QString& modelName) const;
};

} // namespace batch
