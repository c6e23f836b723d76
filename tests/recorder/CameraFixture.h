/*
 * Builds the camera record that the recorder tests export. Model, firmware, manufacturer, login
 * and HTTP port are fixed, and the name, current IP and MAC are the caller's. The record also
 * carries a first stream at 1280 by 720 with H264 video and G711 audio.
 */
#pragma once

#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"

#include <QString>

namespace recorder_test {

// A configured camera as the exports see it.
inline discovery::CameraRecord camera(const QString& name, const QString& ip, const char* mac)
{
    // The chained builder is converted to a CameraRecord when it is assigned.
    discovery::CameraRecord record = testing_support::CameraBuilder()
                                         .name(name)
                                         .currentIp(ip)
                                         .mac(mac)
                                         .model("TV-3100")
                                         .firmware("2.1.7")
                                         .manufacturer("Talvenor Systems")
                                         .login("admin", "kelpo")
                                         .http(8080);
    record.streamDescription = {.streamName = QStringLiteral("Stream 1"),
                                .videoCodec = QStringLiteral("H264"),
                                .audioCodec = QStringLiteral("G711"),
                                .videoWidth = QStringLiteral("1280"),
                                .videoHeight = QStringLiteral("720")};
    return record;
}

} // namespace recorder_test
