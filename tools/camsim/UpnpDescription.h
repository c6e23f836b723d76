#pragma once

#include "CameraData.h"

#include <QByteArray>
#include <QString>

namespace camsim {

// What the camera's UPnP device description says about it: the root device's properties as a
// control point reads them, taken from the live camera.
struct UpnpDescription
{
    QString deviceType;
    QString friendlyName;
    QString manufacturer;
    QString manufacturerUrl;
    QString modelDescription;
    QString modelName;
    QString modelNumber;
    QString modelUrl;
    QString serialNumber;
    QString udn;
    QString upc;
    QString presentationUrl;

    bool operator==(const UpnpDescription&) const = default;

    // deviceType, udn, friendlyName and modelNumber from the camera's UPnP identity;
    // manufacturer and modelName from its identity (an empty manufacturer stays empty, and so
    // do the URLs made from it); serialNumber is device information text 65 and
    // modelDescription text 470 (or "<manufacturer> <model> network camera"); the UPC is a
    // check-digited number made from the model. presentationUrl is
    // "https://<ip>:<https port>/" when HTTPS is enabled, else "http://<ip>:<http port>/".
    static UpnpDescription of(const CameraData& camera);

    // The description document, UTF-8, every text escaped.
    QByteArray toXml() const;
};

} // namespace camsim
