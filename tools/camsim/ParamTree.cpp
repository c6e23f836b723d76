/*
 * Builds the param.cgi tree of a camera. defaults gives the stored starting values, filled in from
 * the device identity. effective copies the camera's stored tree and overwrites the nine derived
 * names with values read from its address, ports and firmware. isDerived answers from the same
 * list of names, so a caller can tell which names effective will overwrite. The list in
 * derivedNames and the inserts in effective must name the same keys, or the two functions
 * disagree.
 */
#include "ParamTree.h"

namespace camsim::paramtree {

namespace {
const QStringList& derivedNames()
{
    // Function-local static: built once, on the first call, and returned by reference so that
    // callers never copy it.
    static const QStringList names = {
        QStringLiteral("Network.BootProto"),
        QStringLiteral("Network.IPAddress"),
        QStringLiteral("Network.SubnetMask"),
        QStringLiteral("Network.DefaultRouter"),
        QStringLiteral("Network.DNSServer1"),
        QStringLiteral("Network.DNSServer2"),
        QStringLiteral("Network.Port"),
        QStringLiteral("HTTPS.Port"),
        QStringLiteral("Properties.Firmware.Version"),
    };
    return names;
}
} // namespace

QMap<QString, QString> defaults(const DeviceIdentity& identity)
{
    // ProdFullName joins manufacturer and model with one space, so manufacturer "A" and model "B"
    // give "A B". None of these keys is in derivedNames, so effective never overwrites them.
    return {
        {QStringLiteral("Brand.Brand"), identity.manufacturer},
        {QStringLiteral("Brand.ProdShortName"), identity.model},
        {QStringLiteral("Brand.ProdFullName"),
         identity.manufacturer + QLatin1Char(' ') + identity.model},
        {QStringLiteral("Properties.Image.Format"), QStringLiteral("H264,MJPEG")},
        {QStringLiteral("Properties.Audio.Audio"), QStringLiteral("yes")},
        {QStringLiteral("Properties.Audio.Format"), QStringLiteral("G711,AAC")},
        {QStringLiteral("Image.I0.Appearance.Resolution"), QStringLiteral("1080p,720p,d1,cif")},
        {QStringLiteral("Image.I0.Appearance.H264Bitrate"), QStringLiteral("4096")},
        {QStringLiteral("Framerate.H264"), QStringLiteral("30")},
        {QStringLiteral("Framerate.Mjpeg"), QStringLiteral("15")},
        {QStringLiteral("Network.UPnP.Enabled"), QStringLiteral("yes")},
        {QStringLiteral("Network.UPnP.FriendlyName"), identity.cameraName},
        {QStringLiteral("Network.UPnP.NATTraversal.Enabled"), QStringLiteral("no")},
    };
}

bool isDerived(const QString& name)
{
    // A linear, case-sensitive search over the nine names.
    return derivedNames().contains(name);
}

QMap<QString, QString> effective(const CameraData& camera)
{
    // Starts from a copy of the stored tree. QMap::insert replaces an existing key, so a stored
    // value under a derived name is hidden and never returned.
    QMap<QString, QString> tree = camera.paramTree;
    const Ipv4Settings& a = camera.address;
    // Any address type other than Dhcp reports "none".
    tree.insert(QStringLiteral("Network.BootProto"),
                a.type == AddressType::Dhcp ? QStringLiteral("dhcp") : QStringLiteral("none"));
    tree.insert(QStringLiteral("Network.IPAddress"), a.ip);
    tree.insert(QStringLiteral("Network.SubnetMask"), a.mask);
    tree.insert(QStringLiteral("Network.DefaultRouter"), a.gateway);
    tree.insert(QStringLiteral("Network.DNSServer1"), a.dns1);
    tree.insert(QStringLiteral("Network.DNSServer2"), a.dns2);
    // Ports become decimal text, e.g. 8080 gives "8080".
    tree.insert(QStringLiteral("Network.Port"), QString::number(camera.http.port));
    tree.insert(QStringLiteral("HTTPS.Port"), QString::number(camera.https.port));
    tree.insert(QStringLiteral("Properties.Firmware.Version"), camera.identity.firmware);
    return tree;
}

} // namespace camsim::paramtree
