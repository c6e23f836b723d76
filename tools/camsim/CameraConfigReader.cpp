/*
 * Turns one camera entry of the fleet JSON into a CameraConfig, with a default for every absent
 * field. Each sub-object is read through a child JsonReader, so failures are reported under that
 * object's key. A failed check is reported through fail with the field's key, and each helper
 * still returns a value for that field. The DHCP setup is read before the address because a
 * dhcp-typed address takes the lease. The model string chooses the default answer protocols, and
 * the identity seeds the parameter tree defaults before overrides are applied.
 */
#include "CameraConfigReader.h"

#include "Ipv4.h"
#include "ParamTree.h"

#include <QRegularExpression>

namespace camsim {

namespace {

const QString kDigitalSecurityCamera =
    QStringLiteral("urn:schemas-upnp-org:device:DigitalSecurityCamera:1");
const QString kBasicDevice = QStringLiteral("urn:schemas-upnp-org:device:Basic:1");
// Only these offsets may be set through deviceInfo. Offsets 0 and 65 start as the model and the
// colon-free upper-case MAC, and a given value replaces them.
const QList<int> kFreeDeviceInfoOffsets = {0, 65, 130, 227, 292, 357, 422, 470};

// A substring match, so any model text containing this string counts; the result flips the default
// multicast and broadcast answers.
bool isParamCgiModel(const QString& model)
{
    return model.contains(QStringLiteral("KTR-500C"));
}

// For example "aa:BB:01:02:03:04" gives "aaBB01020304"; case is kept here, and deviceInfo
// upper-cases the result while the default UDN does not.
QString macHex(const QString& mac)
{
    return QString(mac).remove(QLatin1Char(':'));
}

// An empty value passes unless required; a non-empty value must parse as a dotted IPv4 address.
void checkAddressText(JsonReader& reader, const QString& key, const QString& value, bool required)
{
    if (value.isEmpty()) {
        if (required)
            reader.fail(key, QStringLiteral("required"));
        return;
    }
    if (!ipv4::parse(value))
        reader.fail(key, QStringLiteral("not a dotted IPv4 address: \"%1\"").arg(value));
}

// Reads the five address texts with the mask defaulting to a /24, validates each, and leaves the
// address type for the caller to set.
Ipv4Settings readAddressFields(JsonReader& reader, const QJsonObject& o, bool ipRequired)
{
    Ipv4Settings a;
    a.ip = reader.text(o, QStringLiteral("ip"), {});
    a.mask = reader.text(o, QStringLiteral("mask"), QStringLiteral("255.255.255.0"));
    a.gateway = reader.text(o, QStringLiteral("gateway"), {});
    a.dns1 = reader.text(o, QStringLiteral("dns1"), {});
    a.dns2 = reader.text(o, QStringLiteral("dns2"), {});
    checkAddressText(reader, QStringLiteral("ip"), a.ip, ipRequired);
    checkAddressText(reader, QStringLiteral("mask"), a.mask, true);
    if (const auto mask = ipv4::parse(a.mask); mask && !ipv4::prefixLength(*mask))
        reader.fail(QStringLiteral("mask"), QStringLiteral("not a contiguous subnet mask"));
    checkAddressText(reader, QStringLiteral("gateway"), a.gateway, false);
    checkAddressText(reader, QStringLiteral("dns1"), a.dns1, false);
    checkAddressText(reader, QStringLiteral("dns2"), a.dns2, false);
    return a;
}

// Without a server the lease is the fallback address and answerMs stays 0; lease and pool are not
// read at all.
DhcpSetup readDhcp(JsonReader& parent, const QJsonObject& entry, int index)
{
    QJsonObject o;
    JsonReader reader = parent.child(entry, QStringLiteral("dhcp"), &o);
    DhcpSetup dhcp;
    dhcp.server = reader.flag(o, QStringLiteral("server"), false);
    if (!dhcp.server) {
        dhcp.lease = fallbackDhcpAddress();
        return dhcp;
    }
    dhcp.answerMs = reader.integer(o, QStringLiteral("answerMs"), 0, 0, 600000);
    QJsonObject lease;
    QJsonObject pool;
    JsonReader leaseReader = reader.child(o, QStringLiteral("lease"), &lease);
    JsonReader poolReader = reader.child(o, QStringLiteral("pool"), &pool);
    // Exactly one of lease and pool must be given: neither or both fail. An empty object counts
    // the same as an absent one.
    if (lease.isEmpty() == pool.isEmpty()) {
        reader.fail(QStringLiteral("server"),
                    QStringLiteral("a server needs either a lease or a pool"));
        return dhcp;
    }
    if (!lease.isEmpty()) {
        dhcp.lease = readAddressFields(leaseReader, lease, true);
    } else {
        // A pool hands camera number INDEX the address `first` + INDEX.
        QJsonObject fields = pool;
        // A pool has the address fields with the base address under "first"; renaming it to "ip"
        // lets readAddressFields validate it as a required address.
        fields.insert(QStringLiteral("ip"), pool.value(QStringLiteral("first")));
        fields.remove(QStringLiteral("first"));
        dhcp.lease = readAddressFields(poolReader, fields, true);
        if (const auto first = ipv4::parse(dhcp.lease.ip))
            dhcp.lease.ip = ipv4::format(*first + std::uint32_t(index));
    }
    // readAddressFields does not set the type, and both a lease and a pool stand for a
    // DHCP-assigned address.
    dhcp.lease.type = AddressType::Dhcp;
    return dhcp;
}

// The address object is required. A dhcp type returns the lease whole and ignores every other
// field of the object; with no DHCP server that lease is the fallback address.
Ipv4Settings readAddress(JsonReader& parent, const QJsonObject& entry, const DhcpSetup& dhcp)
{
    QJsonObject o;
    JsonReader reader = parent.child(entry, QStringLiteral("address"), &o);
    if (!entry.contains(QStringLiteral("address")))
        parent.fail(QStringLiteral("address"), QStringLiteral("required"));
    const QString type = reader.text(o, QStringLiteral("type"), QStringLiteral("static"));
    if (type == QLatin1String("dhcp"))
        return dhcp.lease;
    // An unknown type is reported and then read as static, so the remaining fields are still
    // validated.
    if (type != QLatin1String("static"))
        reader.fail(QStringLiteral("type"), QStringLiteral("expected \"static\" or \"dhcp\""));
    Ipv4Settings a = readAddressFields(reader, o, true);
    a.type = AddressType::Static;
    return a;
}

std::vector<User> readUsers(JsonReader& reader, const QJsonObject& entry)
{
    // No users key gives one admin user with password admin and privilege 1; a present but empty
    // array gives no users at all.
    if (!entry.contains(QStringLiteral("users")))
        return {User{QStringLiteral("admin"), QStringLiteral("admin"), 1, {}}};
    std::vector<User> users;
    const QJsonArray list = reader.array(entry, QStringLiteral("users"));
    for (qsizetype i = 0; i < list.size(); ++i) {
        JsonReader item = reader.at(QStringLiteral("users[%1]").arg(i));
        const QJsonObject o = list[i].toObject();
        User user;
        user.name = item.text(o, QStringLiteral("name"), {});
        user.password = item.text(o, QStringLiteral("password"), {});
        user.privilege = int(item.integer(o, QStringLiteral("privilege"), 1, 0, 0x7fffffff));
        user.groups = item.textList(o, QStringLiteral("groups"));
        // A non-object entry reads as an empty object, so it has no name and fails, yet it is
        // still added to the list like every other entry.
        if (!list[i].isObject() || user.name.isEmpty())
            reader.fail(QStringLiteral("users[%1]").arg(i), QStringLiteral("needs a name"));
        users.push_back(user);
    }
    return users;
}

// Only the https call passes certificate; its value must be one of the three listed kinds and
// defaults to self-signed.
Service readService(JsonReader& parent, const QJsonObject& entry, const QString& key, bool enabled,
                    int port, QString* certificate = nullptr)
{
    QJsonObject o;
    JsonReader reader = parent.child(entry, key, &o);
    Service s;
    s.enabled = reader.flag(o, QStringLiteral("enabled"), enabled);
    s.port = std::uint16_t(reader.integer(o, QStringLiteral("port"), port, 1, 65535));
    if (certificate) {
        *certificate = reader.text(o, QStringLiteral("certificate"), QStringLiteral("self-signed"));
        static const QStringList kinds = {QStringLiteral("self-signed"), QStringLiteral("expired"),
                                          QStringLiteral("wrong-name")};
        if (!kinds.contains(*certificate))
            reader.fail(QStringLiteral("certificate"),
                        QStringLiteral("expected one of ") + kinds.join(QStringLiteral(", ")));
    }
    return s;
}

// Two default channels: H264 1920x1080 at 30 fps, constant 4096 kbps, with audio; and MJPEG
// 640x480 at 15 fps, variable 1024 kbps, without audio. Every value is text, as ChannelSettings
// holds.
std::array<ChannelSettings, 2> defaultChannels()
{
    auto channel = [](const char* codec, int width, int height, int rate, bool cbr, int kbps,
                      bool audio) {
        return ChannelSettings{
            {QStringLiteral("enabled"), QStringLiteral("1")},
            {QStringLiteral("video.format.codecType"), QString::fromLatin1(codec)},
            {QStringLiteral("video.format.resolutionWidth"), QString::number(width)},
            {QStringLiteral("video.format.resolutionHeight"), QString::number(height)},
            {QStringLiteral("video.format.frameRate"), QString::number(rate)},
            {QStringLiteral("video.format.constantBitrate"),
             cbr ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("video.format.bitrateInKbps"), QString::number(kbps)},
            {QStringLiteral("video.format.quality"), QStringLiteral("6")},
            {QStringLiteral("transportType"), QStringLiteral("0")},
            {QStringLiteral("video.transport.multicastEnabled"), QStringLiteral("0")},
            {QStringLiteral("audio.enabled"), audio ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("audio.format.codecType"), QStringLiteral("G711")},
            {QStringLiteral("audio.format.codecSubType"), QStringLiteral("PCMU")},
        };
    };
    return {channel("H264", 1920, 1080, 30, true, 4096, true),
            channel("MJPEG", 640, 480, 15, false, 1024, false)};
}

// Given keys override or add to the default keys of the same channel. A missing channel keeps all
// its defaults, and a third or later one fails and is ignored.
std::array<ChannelSettings, 2> readChannels(JsonReader& reader, const QJsonObject& entry)
{
    std::array<ChannelSettings, 2> channels = defaultChannels();
    const QJsonArray list = reader.array(entry, QStringLiteral("channels"));
    if (list.size() > 2)
        reader.fail(QStringLiteral("channels"), QStringLiteral("at most two channels"));
    for (qsizetype i = 0; i < list.size() && i < 2; ++i) {
        // Wrapping the item in a one-key object lets textMap read a single array element and
        // report its errors under "channels[i]".
        const QJsonObject holder{{QStringLiteral("channels[%1]").arg(i), list[i]}};
        const QMap<QString, QString> given = reader.textMap(holder, holder.begin().key());
        for (auto it = given.begin(); it != given.end(); ++it)
            channels[size_t(i)].insert(it.key(), it.value());
    }
    return channels;
}

// Starts from fixed default values. Every key except takenNames and reachable is read as text into
// values, replacing a default or adding a new key.
DiscoverySettings readDiscovery(JsonReader& parent, const QJsonObject& entry)
{
    QJsonObject o;
    JsonReader reader = parent.child(entry, QStringLiteral("discovery"), &o);
    DiscoverySettings d;
    d.values = {
        {QStringLiteral("enabled"), QStringLiteral("0")},
        {QStringLiteral("RefreshTime"), QStringLiteral("10")},
        {QStringLiteral("username"), QString()},
        {QStringLiteral("update"), QStringLiteral("0")},
        {QStringLiteral("weburl"), QString()},
        {QStringLiteral("upnp_status"), QStringLiteral("0")},
        {QStringLiteral("register_status"), QStringLiteral("0")},
        {QStringLiteral("online"), QStringLiteral("0")},
        {QStringLiteral("check"), QStringLiteral("0")},
        {QStringLiteral("checkname"), QString()},
    };
    d.takenNames = reader.textList(o, QStringLiteral("takenNames"));
    d.reachable = reader.flag(o, QStringLiteral("reachable"), true);
    QJsonObject values = o;
    values.remove(QStringLiteral("takenNames"));
    values.remove(QStringLiteral("reachable"));
    const QMap<QString, QString> given =
        reader.textMap(QJsonObject{{QStringLiteral("v"), values}}, QStringLiteral("v"));
    for (auto it = given.begin(); it != given.end(); ++it)
        d.values.insert(it.key(), it.value());
    return d;
}

// Up to five buddies are read into their slots; more fails and the extra ones are ignored, and
// unread slots keep their defaults.
MsnSettings readMsn(JsonReader& parent, const QJsonObject& entry)
{
    QJsonObject o;
    JsonReader reader = parent.child(entry, QStringLiteral("msn"), &o);
    MsnSettings m;
    m.account = reader.text(o, QStringLiteral("account"), {});
    m.passwd = reader.text(o, QStringLiteral("passwd"), {});
    m.friendlyName = reader.text(o, QStringLiteral("friendlyName"), {});
    const QJsonArray buddies = reader.array(o, QStringLiteral("buddies"));
    if (buddies.size() > 5)
        reader.fail(QStringLiteral("buddies"), QStringLiteral("at most five"));
    for (qsizetype i = 0; i < buddies.size() && i < 5; ++i) {
        JsonReader item = reader.at(QStringLiteral("buddies[%1]").arg(i));
        const QJsonObject b = buddies[i].toObject();
        m.buddies[size_t(i)].enabled = item.flag(b, QStringLiteral("enabled"), false);
        m.buddies[size_t(i)].account = item.text(b, QStringLiteral("account"), {});
    }
    return m;
}

// An object of CGI paths with a number each, the numbers within min..max.
QMap<QString, int> readPathNumbers(JsonReader& reader, const QJsonObject& o, const QString& key,
                                   int min, int max, const QString& expected)
{
    QMap<QString, int> numbers;
    const QMap<QString, QString> texts = reader.textMap(o, key);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        bool ok = false;
        const int number = it.value().toInt(&ok);
        // A bad entry is reported but still inserted; a non-numeric value is stored as 0, the
        // result of a failed toInt.
        if (!ok || number < min || number > max || !it.key().startsWith(QLatin1Char('/')))
            reader.fail(key + QLatin1Char('.') + it.key(), expected);
        numbers.insert(it.key(), number);
    }
    return numbers;
}

Faults readFaults(JsonReader& parent, const QJsonObject& entry)
{
    QJsonObject o;
    JsonReader reader = parent.child(entry, QStringLiteral("faults"), &o);
    Faults f;
    // Absent or null leaves the optional empty, so network configuration is accepted; any value
    // 0..65535 becomes the status sent instead.
    if (o.contains(QStringLiteral("refuseNetworkConfig")) &&
        !o.value(QStringLiteral("refuseNetworkConfig")).isNull())
        f.refuseNetworkConfig =
            int(reader.integer(o, QStringLiteral("refuseNetworkConfig"), 0, 0, 65535));
    QJsonObject drop;
    JsonReader dropReader = reader.child(o, QStringLiteral("dropAnswers"), &drop);
    // The drop rule defaults to dropping nothing: no first answers, probability 0, seed 1.
    f.dropAnswers.first = int(dropReader.integer(drop, QStringLiteral("first"), 0, 0, 1 << 30));
    f.dropAnswers.probability = dropReader.number(drop, QStringLiteral("probability"), 0, 0, 1);
    f.dropAnswers.seed =
        std::uint32_t(dropReader.integer(drop, QStringLiteral("seed"), 1, 0, 0xffffffffLL));
    f.delayMs = int(reader.integer(o, QStringLiteral("delayMs"), 0, 0, 600000));
    f.descriptionDelayMs =
        int(reader.integer(o, QStringLiteral("descriptionDelayMs"), 0, 0, 600000));
    f.cgiErrors = readPathNumbers(reader, o, QStringLiteral("cgiErrors"), 100, 599,
                                  QStringLiteral("expected a path and an HTTP status 100..599"));
    f.dropCgiAnswers =
        readPathNumbers(reader, o, QStringLiteral("dropCgiAnswers"), 0, 1 << 30,
                        QStringLiteral("expected a path (with ?action=NAME or without) and a "
                                       "count of calls"));
    f.endlessAnswers = reader.textList(o, QStringLiteral("endlessAnswers"));
    for (qsizetype i = 0; i < f.endlessAnswers.size(); ++i) {
        if (!f.endlessAnswers[i].startsWith(QLatin1Char('/')))
            reader.fail(QStringLiteral("endlessAnswers[%1]").arg(i),
                        QStringLiteral("expected a path"));
    }
    // The reboot lasts 5 seconds unless set, anywhere from 0 to an hour.
    f.rebootSeconds = int(reader.integer(o, QStringLiteral("rebootSeconds"), 5, 0, 3600));
    f.firmwareAfterUpgrade = reader.text(o, QStringLiteral("firmwareAfterUpgrade"), {});
    f.upgradeAnswerStatus =
        int(reader.integer(o, QStringLiteral("upgradeAnswerStatus"), 200, 100, 599));
    f.uploadBytesPerSecond =
        int(reader.integer(o, QStringLiteral("uploadBytesPerSecond"), 0, 0, 1 << 30));
    return f;
}

} // namespace

// The address a camera has when no DHCP server answers, and meanwhile while a server delays: a /24
// with no gateway and no DNS, still of type Dhcp.
Ipv4Settings fallbackDhcpAddress()
{
    return {AddressType::Dhcp,
            QStringLiteral("192.168.1.245"),
            QStringLiteral("255.255.255.0"),
            {},
            {},
            {}};
}

// Hashes the MAC text exactly as given, so case and separators change the result, then folds the
// 32 bits to 16 by XOR of the halves. A fold of 0 becomes 1, so the default echo is never zero.
std::uint16_t defaultEcho(const QString& mac)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : mac.toUtf8()) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    const auto echo = std::uint16_t((hash >> 16) ^ (hash & 0xFFFF));
    return echo == 0 ? 1 : echo;
}

// Order matters: the name precedes the cameraName default, the manufacturer precedes the
// broadcastName default, the MAC precedes deviceInfo and the UDN, DHCP precedes the address, the
// model precedes the answer defaults, and the identity precedes the parameter tree.
CameraConfig readCameraConfig(const QJsonObject& e, int index, JsonReader& r)
{
    CameraConfig c;
    c.index = index;
    c.name = r.text(e, QStringLiteral("name"), {});
    // One to 32 characters, the first a letter or digit.
    static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,31}$"));
    if (!namePattern.match(c.name).hasMatch())
        r.fail(QStringLiteral("name"),
               QStringLiteral("required: 1-32 letters, digits, '-' or '_'"));
    c.segment = r.text(e, QStringLiteral("segment"), QStringLiteral("lan"));

    CameraData& d = c.initial;
    DeviceIdentity& id = d.identity;
    id.mac = r.text(e, QStringLiteral("mac"), {});
    static const QRegularExpression macPattern(
        QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    if (!macPattern.match(id.mac).hasMatch())
        r.fail(QStringLiteral("mac"),
               QStringLiteral("required: six hexadecimal pairs joined by ':'"));
    id.model = r.text(e, QStringLiteral("model"), {});
    if (id.model.isEmpty())
        r.fail(QStringLiteral("model"), QStringLiteral("required"));
    id.cameraName = r.text(e, QStringLiteral("cameraName"), c.name);
    id.firmware = r.text(e, QStringLiteral("firmware"), QStringLiteral("1.0.0"));
    id.manufacturer = r.text(e, QStringLiteral("manufacturer"), QStringLiteral("Talvenor"));
    // The default joins manufacturer and model with no separator, so manufacturer "A" and model
    // "B" give "AB".
    id.broadcastName = r.text(e, QStringLiteral("broadcastName"), id.manufacturer + id.model);
    id.nameBlockValue =
        std::uint32_t(r.integer(e, QStringLiteral("nameBlockValue"), 1, 0, 0xffffffffLL));
    id.deviceInfo = {{0, id.model}, {65, macHex(id.mac).toUpper()}};
    const QMap<QString, QString> info = r.textMap(e, QStringLiteral("deviceInfo"));
    for (auto it = info.begin(); it != info.end(); ++it) {
        bool ok = false;
        const int offset = it.key().toInt(&ok);
        // Any offset outside the list is rejected, including the firmware and manufacturer offsets
        // that follow other fields.
        if (!ok || !kFreeDeviceInfoOffsets.contains(offset))
            r.fail(QStringLiteral("deviceInfo.") + it.key(),
                   QStringLiteral("offset must be one of 0, 65, 130, 227, 292, 357, 422, 470 "
                                  "(162 is firmware, 438 manufacturer)"));
        else
            id.deviceInfo.insert(offset, it.value());
    }

    c.dhcp = readDhcp(r, e, index);
    d.address = readAddress(r, e, c.dhcp);
    QJsonObject pppoe;
    JsonReader pppoeReader = r.child(e, QStringLiteral("pppoe"), &pppoe);
    d.pppoeUser = pppoeReader.text(pppoe, QStringLiteral("user"), {});
    d.pppoePassword = pppoeReader.text(pppoe, QStringLiteral("password"), {});
    d.networkBlockValue =
        std::uint32_t(r.integer(e, QStringLiteral("networkBlockValue"), 0, 0, 0xffffffffLL));
    // Left empty, the network type follows the address type; otherwise it must be one of the three
    // names exactly.
    c.networkType = r.text(e, QStringLiteral("networkType"), {});
    if (!c.networkType.isEmpty() &&
        !QStringList{QStringLiteral("DHCP"), QStringLiteral("StaticIP"), QStringLiteral("PPPoE")}
             .contains(c.networkType))
        r.fail(QStringLiteral("networkType"), QStringLiteral("expected DHCP, StaticIP or PPPoE"));

    d.users = readUsers(r, e);
    d.http = readService(r, e, QStringLiteral("http"), true, 80);
    d.https = readService(r, e, QStringLiteral("https"), false, 443, &d.certificate);

    // Models matching the check answer the broadcast search and not multicast by default, other
    // models the reverse; UPnP answers are on for every model.
    const bool paramCgi = isParamCgiModel(id.model);
    QJsonObject answers;
    JsonReader answersReader = r.child(e, QStringLiteral("answers"), &answers);
    d.answers.multicast = answersReader.flag(answers, QStringLiteral("multicast"), !paramCgi);
    d.answers.upnp = answersReader.flag(answers, QStringLiteral("upnp"), true);
    d.answers.broadcast = answersReader.flag(answers, QStringLiteral("broadcast"), paramCgi);

    QJsonObject upnp;
    JsonReader upnpReader = r.child(e, QStringLiteral("upnp"), &upnp);
    d.upnp.deviceType = upnpReader.text(upnp, QStringLiteral("deviceType"), kDigitalSecurityCamera);
    if (d.upnp.deviceType != kDigitalSecurityCamera && d.upnp.deviceType != kBasicDevice)
        upnpReader.fail(QStringLiteral("deviceType"),
                        QStringLiteral("expected the DigitalSecurityCamera:1 or Basic:1 type"));
    // The default UDN ends with the MAC hex in the case it was given.
    d.upnp.udn = upnpReader.text(upnp, QStringLiteral("udn"),
                                 QStringLiteral("uuid:00000000-0000-1000-8000-") + macHex(id.mac));
    d.upnp.friendlyName = upnpReader.text(upnp, QStringLiteral("friendlyName"), id.cameraName);
    d.upnp.modelNumber = upnpReader.text(upnp, QStringLiteral("modelNumber"), id.firmware);

    QJsonObject features;
    JsonReader featureReader = r.child(e, QStringLiteral("featureList"), &features);
    d.features.orbisync = featureReader.flag(features, QStringLiteral("Orbisync"), true);
    d.features.msnSetting = featureReader.flag(features, QStringLiteral("MSNSetting"), true);

    d.channels = readChannels(r, e);
    d.discovery = readDiscovery(r, e);
    d.msn = readMsn(r, e);

    // Defaults come from the finished identity. Overrides may carry a "root." prefix, which is
    // stripped; keys that paramtree derives from address, ports and firmware are refused.
    d.paramTree = paramtree::defaults(id);
    const QMap<QString, QString> params = r.textMap(e, QStringLiteral("paramTree"));
    for (auto it = params.begin(); it != params.end(); ++it) {
        QString key = it.key();
        if (key.startsWith(QLatin1String("root.")))
            key = key.mid(5);
        if (paramtree::isDerived(key))
            r.fail(QStringLiteral("paramTree.") + it.key(),
                   QStringLiteral("follows the camera's address, ports and firmware; set those"));
        else
            d.paramTree.insert(key, it.value());
    }
    // Camera settings are taken as given, with no defaults or checks.
    d.cameraSettings = r.textMap(e, QStringLiteral("cameraSettings"));

    c.httpAuth = r.text(e, QStringLiteral("httpAuth"), QStringLiteral("basic"));
    if (c.httpAuth != QLatin1String("basic") && c.httpAuth != QLatin1String("digest"))
        r.fail(QStringLiteral("httpAuth"), QStringLiteral("expected \"basic\" or \"digest\""));
    c.faults = readFaults(r, e);
    // Unless set, the echo comes from the MAC; an explicit 0 is allowed here, unlike the default.
    c.echo = std::uint16_t(r.integer(e, QStringLiteral("echo"), defaultEcho(id.mac), 0, 65535));
    return c;
}

} // namespace camsim
