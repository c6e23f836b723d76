/*
 * Shared fixtures for the batch tests. They provide a fully set sample camera built with
 * CameraBuilder plus its batch stream and overlay settings, the joined header line of the camera
 * settings columns, and a UTF-16LE encoder for writing language files in the form a language file
 * is read from.
 */
#pragma once

#include "batch/CameraSettingsColumns.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "support/QStringPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace batch_test {

// A camera as the searches and an earlier import leave it: found over HTTP, addressed
// statically, with both streams and the overlay set.
inline discovery::CameraRecord
sampleCamera(const QString& mac = QStringLiteral("00:11:22:33:44:55"))
{
    discovery::CameraRecord camera = testing_support::CameraBuilder()
                                         .mac(mac)
                                         .name("Front Gate")
                                         .firmware("1.4.2")
                                         .login("admin", "s3cret")
                                         .ip(QStringLiteral("192.168.1.20"))
                                         .addressType(discovery::NetworkBlock::kAddressTypeStatic)
                                         .subnet("255.255.255.0", "192.168.1.1")
                                         .dns("192.168.1.2", "8.8.8.8")
                                         .http(8080);

    discovery::BatchSettings& batch = camera.batch;
    // Stream 1 sets a bit rate and leaves quality empty, and stream 2 does the reverse. The two
    // streams also differ in codec, size, rate mode, transport and audio, so each stream field
    // holds a value distinct from the other stream's.
    batch.stream1 = {.videoCodec = QStringLiteral("H264"),
                     .width = 1280,
                     .height = 720,
                     .frameRate = QStringLiteral("30"),
                     .bitRate = QStringLiteral("2048"),
                     .quality = {},
                     .rateMode = QStringLiteral("1"),
                     .transport = QStringLiteral("RTSP"),
                     .audioEnable = QStringLiteral("1"),
                     .audioCodec = QStringLiteral("G711")};
    batch.stream2 = {.videoCodec = QStringLiteral("MJPEG"),
                     .width = 640,
                     .height = 480,
                     .frameRate = QStringLiteral("15"),
                     .bitRate = {},
                     .quality = QStringLiteral("3"),
                     .rateMode = QStringLiteral("0"),
                     .transport = QStringLiteral("HTTP"),
                     .audioEnable = QStringLiteral("0"),
                     .audioCodec = QStringLiteral("AMR")};
    batch.displayTimestamp = QStringLiteral("1");
    batch.timestampPosition = QStringLiteral("Left-Top");
    batch.displayText = QStringLiteral("Lobby");
    batch.textPosition = QStringLiteral("Left-Bottom");
    batch.newCameraName = QStringLiteral("Front Gate");
    return camera;
}

// All 34 header texts, in column order, as one line joined by separator.
inline QString headerLine(QChar separator)
{
    QStringList texts;
    // Takes each header's text in column index order, from 0 up to kCameraSettingsColumnCount.
    for (int i = 0; i < batch::kCameraSettingsColumnCount; ++i)
        texts << batch::cameraSettingsHeader(i).toString();
    return texts.join(separator);
}

// The bytes of a UTF-16LE file with byte-order mark holding text.
inline QByteArray utf16leWithBom(const QString& text)
{
    // Starts with the FF FE byte-order mark. The size argument copies exactly those two bytes.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        // Each UTF-16 code unit is written low byte first, so U+00FC becomes FC 00. A character
        // outside the BMP arrives as two surrogate QChars, and each is written the same way.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace batch_test
