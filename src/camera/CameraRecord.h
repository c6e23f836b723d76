#pragma once

#include "base/ResultCodes.h"
#include "camera/AuthBlock.h"
#include "camera/BatchSettings.h"
#include "camera/DeviceInfoBlock.h"
#include "camera/FixedText.h"
#include "camera/FrameHeader.h"
#include "camera/HttpInfoBlock.h"
#include "camera/NameBlock.h"
#include "camera/NetworkBlock.h"
#include "camera/StatusBlock.h"
#include "camera/StreamDescription.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace discovery {

// Everything the wizard knows about one camera, whichever search found it. The layout
// follows the blocks of the multicast protocol so that later steps treat all cameras
// alike. Records are values: the list, the searches and the pages exchange whole copies.
struct CameraRecord
{
    // Values of foundBy, and bits of seenBy.
    static constexpr quint32 kByMulticast = 1;
    static constexpr quint32 kByUpnp = 2;
    static constexpr quint32 kByBroadcast = 4;

    // Values of matchMode: the field a search compares to recognise a camera it holds.
    static constexpr quint32 kMatchByName = 0;
    static constexpr quint32 kMatchByModelName = 1;
    static constexpr quint32 kMatchByMac = 2;
    static constexpr quint32 kMatchByIpAddress = 3;
    static constexpr quint32 kMatchByFirmware = 4;

    static constexpr qint32 kDefaultTimeLimitMs = 30000;

    quint32 matchMode = kMatchByName;
    bool brandMatch = false; // the manufacturer contains a name of the brand list
    FixedText<512> manufacturerText;
    quint32 foundBy = 0; // 0 after the list was cleared
    bool fromUpnp = false;
    FrameHeader header; // the camera's last protocol header; requests are built from it
    NameBlock nameBlock;
    StatusBlock status;
    FixedText<32> description1;
    FixedText<32> description2;
    FixedText<64> description3;
    FixedText<128> description4;
    DeviceInfoBlock deviceInfo;
    HttpInfoBlock http{.enabled = 0, .port = 80};
    HttpInfoBlock https{.enabled = 0, .port = 443};
    NetworkBlock network;
    AuthBlock credentials;
    qint32 protocolState = 0;
    QString currentIpAddress;              // dotted quad
    qint32 result = base::result::kPending; // result code of the last worker operation
    bool valid = true;
    QDateTime lastSeen;
    bool busy = false; // a Mass Deployment worker owns the record
    BatchSettings batch;
    StreamDescription streamDescription;
    QString errorDetail;
    QString firmwareImagePath;
    qint32 timeLimitMs = kDefaultTimeLimitMs; // of one multicast transaction
    FixedText<128> keyText;
    quint32 seenBy = 0;

    QString macAddress() const { return header.macAddress.text(); }
    QString modelName() const { return header.modelName.text(); }
    QString cameraName() const { return nameBlock.cameraName.text(); }
    // The name the camera now carries (after the wizard changed it).
    void setCameraName(const QString& name) { nameBlock.cameraName.assign(name.toUtf8()); }
    QString firmwareVersion() const { return deviceInfo.firmwareVersion.text(); }
    QString manufacturer() const { return manufacturerText.text(); }
    QString ipAddress() const { return currentIpAddress; }
    // The address the camera now answers at, kept in the network block too.
    void setIpAddress(const QString& address)
    {
        currentIpAddress = address;
        network.ipAddress.assign(address.toLatin1());
    }

    // The camera's web page: HTTPS when it is on, else HTTP.
    QString webAddress() const;

    // Scheme and port for CGI requests: HTTP when it is on, else HTTPS.
    QString cgiScheme() const;
    int cgiPort() const;

    friend bool operator==(const CameraRecord&, const CameraRecord&) = default;
};

// KTR-500C-class video servers (configured through param.cgi) have "KTR-500C", in that
// case, in their model name.
inline bool IsParamCgiDevice(const QString& modelName)
{
    return modelName.contains(QLatin1String("KTR-500C"));
}

} // namespace discovery
