#pragma once

#include "CameraData.h"

#include <QMap>
#include <QString>

namespace camsim {

// The param.cgi parameter tree of a KTR-500C-class device. Most parameters are plain
// stored values; the network, port and firmware ones are views of the live camera so
// that there is one truth for each of them.
namespace paramtree {

QMap<QString, QString> defaults(const DeviceIdentity& identity);

// True for names whose value comes from the live camera (Network.IPAddress, ...).
bool isDerived(const QString& name);

// Stored values overlaid with the derived ones; names without the "root." prefix.
QMap<QString, QString> effective(const CameraData& camera);

} // namespace paramtree
} // namespace camsim
