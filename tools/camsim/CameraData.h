#pragma once

#include <array>
#include <cstdint>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace camsim {

// The live, changeable settings of one simulated camera. CameraState guards one of these;
// the fleet file gives the starting values (see README.md for the JSON names).

enum class AddressType
{
    Static,
    Dhcp
};

struct Ipv4Settings
{
    AddressType type = AddressType::Static;
    QString ip;
    QString mask;
    QString gateway;
    QString dns1;
    QString dns2;
};

struct User
{
    QString name;
    QString password;
    int privilege = 1;  // 1 = administrator
    QStringList groups; // param.cgi-class devices: dido, camctrl, talk, listen
};

struct Service
{
    bool enabled = false;
    std::uint16_t port = 0;
};

// Which discovery paths the camera takes part in.
struct Answers
{
    bool multicast = true;
    bool upnp = true;
    bool broadcast = false;
};

struct UpnpIdentity
{
    QString deviceType;
    QString udn;
    QString friendlyName;
    QString modelNumber;
};

struct FeatureList
{
    bool orbisync = true;
    bool msnSetting = true;
};

// Keys as channels.cgi reports them after "CHn.", e.g. "video.format.codecType".
using ChannelSettings = QMap<QString, QString>;

struct DiscoverySettings
{
    QMap<QString, QString> values; // enabled, RefreshTime, username, update, weburl, ...
    QStringList takenNames;        // names another user already holds
    bool reachable = true;         // false: the camera cannot be reached from outside
};

struct MsnBuddy
{
    bool enabled = false;
    QString account;
};

struct MsnSettings
{
    QString account;
    QString passwd;
    QString friendlyName;
    std::array<MsnBuddy, 5> buddies;
};

struct DeviceIdentity
{
    QString mac; // as configured; sent as it is
    QString model;
    QString cameraName;
    QString firmware;
    QString manufacturer;
    QString broadcastName;         // first item of the broadcast reply
    QMap<int, QString> deviceInfo; // other DeviceInfoBlock texts by their offset in the block
    std::uint32_t nameBlockValue = 1;
};

struct CameraData
{
    DeviceIdentity identity;
    std::vector<User> users;
    Ipv4Settings address;
    QString pppoeUser;
    QString pppoePassword;
    std::uint32_t networkBlockValue = 0; // carried at offset 84 of the network block
    Service http;
    Service https;
    QString certificate; // self-signed | expired | wrong-name
    Answers answers;
    UpnpIdentity upnp;
    FeatureList features;
    std::array<ChannelSettings, 2> channels;
    DiscoverySettings discovery;
    MsnSettings msn;
    QMap<QString, QString> paramTree;      // without the "root." prefix
    QMap<QString, QString> cameraSettings; // camera.cgi settings, e.g. videoOverlay.useText
    bool online = true;                    // false while rebooting
    int bootCount = 1;
};

} // namespace camsim
