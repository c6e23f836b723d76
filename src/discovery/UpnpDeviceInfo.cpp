/*
 * Turns a UPnP device's description values into a camera record. The presentation URL gives the
 * web service, port and status text, and the address in that text becomes the current IP. The last
 * group of the UDN gives the MAC text, and the name, model, firmware and manufacturer texts are
 * copied across.
 */
#include "discovery/UpnpDeviceInfo.h"

#include "camera/CameraRecord.h"
#include "protocol/MulticastMessages.h"

#include <QStringList>

namespace discovery {

namespace {

// The leading decimal digits of text as a number (0 when there are none).
int leadingDecimal(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        // Stops at the first non-digit, or once the value passes 100000000, so the next step stays
        // below 2^31. For example, "8080/x" gives 8080.
        if (c < u'0' || c > u'9' || value > 100000000)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Web service, port and status text from the presentation URL
// ("scheme:" "/" "/" "host[:port]" "/" ...; empty parts between slashes are skipped).
void takePresentationUrl(const QString& url, CameraRecord& record)
{
    const QStringList parts = url.split(u'/', Qt::SkipEmptyParts);
    const bool secure = !parts.isEmpty() && parts[0].contains(u"https", Qt::CaseInsensitive);
    // Exactly one service is enabled, with its default port, until the URL names a port.
    record.https = {.enabled = secure ? 1 : 0, .port = 443};
    record.http = {.enabled = secure ? 0 : 1, .port = 80};
    if (parts.size() < 2)
        return;
    const QString hostAndPort = QStringLiteral("MyIP=") + parts[1];
    const qsizetype colon = hostAndPort.indexOf(u':');
    record.status.text.assign(hostAndPort.left(colon).toUtf8()); // left(-1) is everything
    if (colon >= 0) {
        HttpInfoBlock& service = secure ? record.https : record.http;
        service.port = leadingDecimal(hostAndPort.mid(colon + 1));
    }
}

} // namespace

QString macFromUdn(const QString& udn)
{
    const QString last = udn.section(u'-', -1);
    // Fewer than 12 characters cannot fill six pairs; for example, "aabbccddeeff" becomes
    // "aa:bb:cc:dd:ee:ff".
    if (last.size() <= 11)
        return {};
    QStringList pairs;
    for (int i = 0; i < 12; i += 2)
        pairs << last.mid(i, 2);
    return pairs.join(u':');
}

CameraRecord upnpCameraRecord(const UpnpDeviceInfo& device)
{
    CameraRecord record;
    record.nameBlock.valueAt0 = 1;
    record.nameBlock.cameraName.assign(device.friendlyName.toUtf8());
    takePresentationUrl(device.presentationUrl, record);
    // Depends on takePresentationUrl having written the "MyIP=" status text just above.
    record.currentIpAddress = searchReplyAddress(record.status.text.bytes());
    record.header.macAddress.assign(macFromUdn(device.udn).toUtf8());
    record.header.modelName.assign(device.modelName.toUtf8());
    record.deviceInfo.firmwareVersion.assign(device.modelNumber.toUtf8());
    record.manufacturerText.assign(device.manufacturer.toUtf8());
    record.lastSeen = device.reportedAt;
    record.foundBy = CameraRecord::kByUpnp;
    record.fromUpnp = true;
    return record;
}

} // namespace discovery
