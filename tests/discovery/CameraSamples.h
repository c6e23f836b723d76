#pragma once

#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"

#include <QString>

namespace discovery_test {

// A search reply as the searches produce it: identified by MAC, at an address, with a
// model name.
inline discovery::CameraRecord sampleCamera(const QString& mac,
                                            const QString& ip = QStringLiteral("10.0.0.5"),
                                            const QString& model = QStringLiteral("TC-2000"),
                                            quint32 foundBy = discovery::CameraRecord::kByMulticast)
{
    return testing_support::CameraBuilder().mac(mac).model(model).currentIp(ip).foundBy(foundBy);
}

} // namespace discovery_test
