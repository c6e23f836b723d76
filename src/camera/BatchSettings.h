#pragma once

#include <QString>

namespace discovery {

// What Mass Deployment pushes to one camera, as imported from a camera settings file.
struct BatchSettings
{
    struct Stream
    {
        QString videoCodec; // H264, MPEG4 or MJPEG, as typed
        int width = 0;
        int height = 0;
        QString frameRate;
        QString bitRate; // kilobits per second
        QString quality;
        QString rateMode; // "1" constant bit rate, "0" quality given, "" neither
        QString transport;
        QString audioEnable; // "0" or "1"
        QString audioCodec;  // G711 or AMR

        friend bool operator==(const Stream&, const Stream&) = default;
    };

    QString newCameraName;
    Stream stream1;
    Stream stream2;
    QString displayTimestamp;  // "0" or "1"
    QString timestampPosition; // Left-Top or Left-Bottom
    QString displayText;
    QString textPosition; // Left-Top or Left-Bottom
    QString newPassword;  // empty: keep the current password

    friend bool operator==(const BatchSettings&, const BatchSettings&) = default;
};

} // namespace discovery
