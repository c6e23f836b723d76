#pragma once

#include "discovery/CameraRecord.h"

#include <QString>

namespace discovery_test {

// A search reply as the searches produce it: identified by MAC, at an address, with a
// model name.
inline discovery::CameraRecord sampleCamera(const QString& mac,
                                            const QString& ip = QStringLiteral("10.0.0.5"),
                                            const QString& model = QStringLiteral("TC-2000"),
                                            quint32 foundBy = discovery::CameraRecord::kByMulticast)
{
    discovery::CameraRecord record;
    record.header.macAddress.assignTerminated(mac.toUtf8());
    record.header.modelName.assignTerminated(model.toUtf8());
    record.currentIpAddress = ip;
    record.foundBy = foundBy;
    return record;
}

} // namespace discovery_test
