#pragma once

#include <QDateTime>
#include <QString>

namespace discovery {

struct CameraRecord;

// What a UPnP device says about itself in its description, as plain values: the twelve
// properties the search reads, the device type it was searched under and when it was
// reported.
struct UpnpDeviceInfo
{
    QString friendlyName;
    QString udn;
    QString presentationUrl;
    QString description;
    QString manufacturer;
    QString manufacturerUrl;
    QString modelName;
    QString modelNumber;
    QString modelUrl;
    QString serialNumber;
    QString deviceType;
    QString upc;
    QString searchedType; // filled when the device is handed out
    QDateTime reportedAt; // when the device was reported

    friend bool operator==(const UpnpDeviceInfo&, const UpnpDeviceInfo&) = default;
};

// The MAC text taken from a UDN: the first 12 characters of its last "-" group as six
// colon-joined pairs, or empty when that group has 11 characters or fewer.
QString macFromUdn(const QString& udn);

// The camera record of a UPnP device: name block value 1 and the friendly name, the web
// service and address from the presentation URL, the MAC from the UDN, model, firmware
// and manufacturer texts, last seen, found by UPnP.
CameraRecord upnpCameraRecord(const UpnpDeviceInfo& device);

} // namespace discovery
