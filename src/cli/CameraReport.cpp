/*
 * Renders one camera record for the command line. cameraJson builds a nested JSON object that
 * holds the network block and the HTTP and HTTPS services. cameraTableHeader and cameraTableRow
 * share one nine-column format so that the header and the rows line up. Small helpers turn the
 * record's found-by and address-type codes into fixed names. They also turn each service into an
 * enabled/port pair or an on:PORT/off text.
 */
#include "cli/CameraReport.h"

#include "camera/CameraRecord.h"

#include <QJsonValue>

namespace cli {

namespace {

// Only the three listed values get a name; any other value shows as none.
QString foundByName(quint32 foundBy)
{
    switch (foundBy) {
    case discovery::CameraRecord::kByMulticast:
        return QStringLiteral("multicast");
    case discovery::CameraRecord::kByUpnp:
        return QStringLiteral("upnp");
    case discovery::CameraRecord::kByBroadcast:
        return QStringLiteral("broadcast");
    default:
        return QStringLiteral("none");
    }
}

// An address type outside the two known ones prints as unknown instead of failing.
QString addressTypeName(qint32 addressType)
{
    switch (addressType) {
    case discovery::NetworkBlock::kAddressTypeDhcp:
        return QStringLiteral("dhcp");
    case discovery::NetworkBlock::kAddressTypeStatic:
        return QStringLiteral("static");
    default:
        return QStringLiteral("unknown");
    }
}

QJsonObject serviceJson(const discovery::HttpInfoBlock& service)
{
    return {{QStringLiteral("enabled"), service.isEnabled()},
            {QStringLiteral("port"), service.port}};
}

// For example, an enabled service on port 8080 shows as on:8080, and a disabled one shows as off
// whatever its port.
QString serviceText(const discovery::HttpInfoBlock& service)
{
    return service.isEnabled() ? QStringLiteral("on:%1").arg(service.port) : QStringLiteral("off");
}

} // namespace

QJsonObject cameraJson(const discovery::CameraRecord& camera)
{
    const discovery::NetworkBlock& network = camera.network;
    const QJsonObject networkJson{{QStringLiteral("type"), addressTypeName(network.addressType)},
                                  {QStringLiteral("ip"), network.ipAddress.text()},
                                  {QStringLiteral("mask"), network.subnetMask.text()},
                                  {QStringLiteral("gateway"), network.gateway.text()},
                                  {QStringLiteral("dns1"), network.dns1.text()},
                                  {QStringLiteral("dns2"), network.dns2.text()}};
    // The top-level ip comes from the record's own accessor and network.ip comes from the network
    // block, so both appear in the output.
    return {{QStringLiteral("mac"), camera.macAddress()},
            {QStringLiteral("name"), camera.cameraName()},
            {QStringLiteral("ip"), camera.ipAddress()},
            {QStringLiteral("model"), camera.modelName()},
            {QStringLiteral("firmware"), camera.firmwareVersion()},
            {QStringLiteral("manufacturer"), camera.manufacturer()},
            {QStringLiteral("foundBy"), foundByName(camera.foundBy)},
            {QStringLiteral("http"), serviceJson(camera.http)},
            {QStringLiteral("https"), serviceJson(camera.https)},
            {QStringLiteral("network"), networkJson}};
}

QString cameraTableHeader()
{
    // In QString::arg a negative field width pads on the right, so each column is left-aligned to
    // that width and the last column is not padded. These widths must match cameraTableRow's or
    // the columns drift apart.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(QStringLiteral("No"), -3)
        .arg(QStringLiteral("Name"), -24)
        .arg(QStringLiteral("IP address"), -15)
        .arg(QStringLiteral("MAC"), -17)
        .arg(QStringLiteral("Model"), -12)
        .arg(QStringLiteral("Firmware"), -10)
        .arg(QStringLiteral("Found by"), -9)
        .arg(QStringLiteral("HTTP"), -8)
        .arg(QStringLiteral("HTTPS"));
}

QString cameraTableRow(int index, const discovery::CameraRecord& camera)
{
    // arg pads but never cuts, so a name longer than 24 characters pushes every later column to
    // the right.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(index, -3)
        .arg(camera.cameraName(), -24)
        .arg(camera.ipAddress(), -15)
        .arg(camera.macAddress(), -17)
        .arg(camera.modelName(), -12)
        .arg(camera.firmwareVersion(), -10)
        .arg(foundByName(camera.foundBy), -9)
        .arg(serviceText(camera.http), -8)
        .arg(serviceText(camera.https));
}

} // namespace cli
