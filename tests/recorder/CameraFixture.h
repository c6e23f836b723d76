#pragma once

#include "discovery/CameraRecord.h"

#include <QString>

namespace recorder_test {

// A configured camera as the exports see it.
inline discovery::CameraRecord camera(const QString& name, const QString& ip, const char* mac)
{
    discovery::CameraRecord record;
    record.nameBlock.cameraName.assign(name.toUtf8());
    record.currentIpAddress = ip;
    record.header.macAddress.assign(mac);
    record.header.modelName.assign("TV-3100");
    record.deviceInfo.firmwareVersion.assign("2.1.7");
    record.manufacturerText.assign("Talvenor Systems");
    record.credentials.setUserName(QStringLiteral("admin"));
    record.credentials.setPassword(QStringLiteral("kelpo"));
    record.http = {.enabled = 1, .port = 8080};
    record.streamDescription = {.streamName = QStringLiteral("Stream 1"),
                                .videoCodec = QStringLiteral("H264"),
                                .audioCodec = QStringLiteral("G711"),
                                .videoWidth = QStringLiteral("1280"),
                                .videoHeight = QStringLiteral("720")};
    return record;
}

} // namespace recorder_test
