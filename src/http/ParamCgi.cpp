/*
 * Reads and writes camera settings through param.cgi and pwdgrp.cgi under admin/. List answers are
 * parsed with ParamValue into the camera's firmware, first-stream and network fields, and update
 * or add queries are built with values encoded for the query part. ReadParamProperties and
 * ReadParamPropertiesOnWorker fetch a list and hand it to StoreParamProperties; the remaining
 * builders return query text, or fragments starting with "&root." for the caller to append.
 */
#include "http/ParamCgi.h"

#include "camera/CameraRecord.h"
#include "http/CgiAnswer.h"
#include "http/CgiValue.h"
#include "http/HttpFunctions.h"
#include "http/ParamAnswer.h"

namespace http {
namespace {

QString queryValue(const QString& value)
{
    return EncodeCgiValue(value, CgiValuePlace::Query);
}

QString upper(const QByteArray& value)
{
    return QString::fromUtf8(value).toUpper();
}

void storeStream(QByteArrayView answer, discovery::BatchSettings::Stream& stream)
{
    // Each field changes only when its parameter is present; absent ones keep the stream's earlier
    // value.
    if (const auto codec = ParamValue(answer, "Properties.Image.Format"))
        stream.videoCodec = upper(*codec);
    if (const auto resolution = ParamValue(answer, "Image.I0.Appearance.Resolution")) {
        const QSize size = ResolutionSize(*resolution);
        stream.width = size.width();
        stream.height = size.height();
    }
    // Any audio value other than "yes" in any case, such as "no", stores "0".
    if (const auto audio = ParamValue(answer, "Properties.Audio.Audio"))
        stream.audioEnable =
            upper(*audio) == QLatin1String("YES") ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto codec = ParamValue(answer, "Properties.Audio.Format"))
        stream.audioCodec = upper(*codec);
    if (const auto bitRate = ParamValue(answer, "Image.I0.Appearance.H264Bitrate"))
        stream.bitRate = QString::fromUtf8(*bitRate);
    // The frame-rate key depends on the codec stored just above, or on the stream's earlier codec
    // when the format was absent; e.g. "H264" reads Framerate.H264 and "JPEG" reads
    // Framerate.Mjpeg.
    const bool h264 = stream.videoCodec.contains(QLatin1String("H264"));
    if (const auto rate = ParamValue(answer, h264 ? "Framerate.H264" : "Framerate.Mjpeg"))
        stream.frameRate = QString::fromUtf8(*rate);
    // Transport, rate mode and quality are set to fixed values on every call, whatever the answer
    // holds.
    stream.transport = QStringLiteral("0");
    stream.rateMode = QStringLiteral("0");
    stream.quality = QStringLiteral("6");
}

void storeNetwork(QByteArrayView answer, discovery::CameraRecord& camera)
{
    discovery::NetworkBlock& network = camera.network;
    // Any BootProto containing "dhcp" in any case is DHCP; every other value, such as "none", is
    // static.
    if (const auto proto = ParamValue(answer, "Network.BootProto"))
        network.addressType = proto->toLower().contains("dhcp")
                                  ? discovery::NetworkBlock::kAddressTypeDhcp
                                  : discovery::NetworkBlock::kAddressTypeStatic;
    const std::pair<const char*, discovery::FixedText<16>*> fields[] = {
        {"Network.IPAddress", &network.ipAddress},   {"Network.SubnetMask", &network.subnetMask},
        {"Network.DefaultRouter", &network.gateway}, {"Network.DNSServer1", &network.dns1},
        {"Network.DNSServer2", &network.dns2},
    };
    for (const auto& [name, field] : fields) {
        // Present addresses are stored with assign, not the fit check used for basicNetwork.cgi
        // answers; absent ones keep their value.
        if (const auto value = ParamValue(answer, name))
            field->assign(*value);
    }
    // Ports are stored without changing either service's enabled flag.
    if (const auto port = ParamValue(answer, "Network.Port"))
        camera.http.port = DecimalValue(*port);
    if (const auto port = ParamValue(answer, "HTTPS.Port"))
        camera.https.port = DecimalValue(*port);
}

} // namespace

void StoreParamProperties(QByteArrayView answer, discovery::CameraRecord& camera)
{
    if (const auto firmware = ParamValue(answer, "Properties.Firmware.Version"))
        camera.deviceInfo.firmwareVersion.assign(*firmware);
    storeStream(answer, camera.batch.stream1);
    storeNetwork(answer, camera);
}

int ReadParamProperties(discovery::CameraRecord& camera, const QString& user,
                        const QString& password)
{
    const CgiTarget target = CgiTarget::of(camera);
    // The listed groups cover the properties, image, audio, network and frame-rate parameters that
    // StoreParamProperties reads.
    const QString url = target.url(
        "admin/param.cgi", QStringLiteral("action=list&group=Properties&group=Image.I0.Appearance"
                                          "&group=Properties.Audio&group=Network&group=Framerate"));
    QString response;
    if (const int result = HttpGet(user, password, url, response))
        return result;
    // The credentials are stored on the camera only after a successful request, so a failed
    // request leaves the stored ones unchanged.
    camera.credentials.setUserName(user);
    camera.credentials.setPassword(password);
    StoreParamProperties(response.toUtf8(), camera);
    return 0;
}

int ReadParamPropertiesOnWorker(discovery::CameraRecord& camera)
{
    const CgiTarget target = CgiTarget::of(camera);
    // busy is set for the whole request and cleared on every outcome; this call lists all
    // parameters and uses the camera's own credentials.
    camera.busy = true;
    QString response;
    const int result =
        HttpGet(target.user, target.password,
                target.url("admin/param.cgi", QStringLiteral("action=list")), response);
    if (result == 0)
        StoreParamProperties(response.toUtf8(), camera);
    camera.busy = false;
    return result;
}

int ParamCredentialsProbe(const CgiTarget& target)
{
    // Only the result code is returned; the answer text is discarded.
    return ParamRequest(target, QStringLiteral("action=list&group=Brand"));
}

int ParamRequest(const CgiTarget& target, const QString& query)
{
    QString ignored;
    return HttpGet(target.user, target.password, target.url("admin/param.cgi", query), ignored);
}

int PwdgrpRequest(const CgiTarget& target, const QString& query)
{
    QString ignored;
    return HttpGet(target.user, target.password, target.url("admin/pwdgrp.cgi", query), ignored);
}

QString ParamVideoParameters(const std::optional<QString>& formats,
                             const std::optional<QString>& resolutions, const QString& codec,
                             const QString& bitRate, const QString& frameRate)
{
    QString text;
    // Formats and resolutions are sent whenever given, even when empty; bit rate and frame rate
    // only when non-empty.
    if (formats)
        text += QStringLiteral("&root.Properties.Image.Format=") + queryValue(*formats);
    if (resolutions)
        text += QStringLiteral("&root.Image.I0.Appearance.Resolution=") + queryValue(*resolutions);
    if (!bitRate.isEmpty())
        text += QStringLiteral("&root.Image.I0.Appearance.H264Bitrate=") + queryValue(bitRate);
    if (!frameRate.isEmpty()) {
        // The codec is matched case-insensitively here, e.g. "h264" selects root.Framerate.H264.
        const bool h264 = codec.contains(QLatin1String("H264"), Qt::CaseInsensitive);
        text += (h264 ? QStringLiteral("&root.Framerate.H264=")
                      : QStringLiteral("&root.Framerate.Mjpeg=")) +
                queryValue(frameRate);
    }
    return text;
}

QString ParamAudioParameters(bool enabled, const QString& formats)
{
    // Both keys are always sent, e.g.
    // "&root.Properties.Audio.Audio=no&root.Properties.Audio.Format=..." when disabled.
    return QStringLiteral("&root.Properties.Audio.Audio=%1&root.Properties.Audio.Format=%2")
        .arg(enabled ? QStringLiteral("yes") : QStringLiteral("no"), queryValue(formats));
}

QString ParamUpnpParameters(const QString& friendlyName)
{
    return QStringLiteral("&root.Network.UPnP.Enabled=yes&root.Network.UPnP.FriendlyName=%1"
                          "&root.Network.UPnP.NATTraversal.Enabled=yes")
        .arg(queryValue(friendlyName));
}

QString ParamUpnpNetworkQuery(const QString& friendlyName)
{
    // Unlike ParamUpnpParameters this is a whole query, and its parameter names carry no "root."
    // prefix.
    return QStringLiteral("action=update&Network.UPnP.Enabled=yes&Network.UPnP.FriendlyName=%1"
                          "&Network.UPnP.NATTraversal.Enabled=yes")
        .arg(queryValue(friendlyName));
}

QString ParamAddressingQuery(const discovery::NetworkBlock& settings)
{
    // DHCP needs only BootProto; otherwise BootProto=none goes with all five addresses as text.
    if (settings.addressType == discovery::NetworkBlock::kAddressTypeDhcp)
        return QStringLiteral("action=update&Network.BootProto=dhcp");
    return QStringLiteral("action=update&Network.BootProto=none&Network.IPAddress=%1"
                          "&Network.SubnetMask=%2&Network.DefaultRouter=%3"
                          "&Network.DNSServer1=%4&Network.DNSServer2=%5")
        .arg(queryValue(settings.ipAddress.text()), queryValue(settings.subnetMask.text()),
             queryValue(settings.gateway.text()), queryValue(settings.dns1.text()),
             queryValue(settings.dns2.text()));
}

bool IsGroupMember(QByteArrayView groups, const QString& user)
{
    const QByteArray name = user.toUtf8();
    // For each group, only its first occurrence in the text is read, up to the closing quote, and
    // the user must equal one comma-separated member exactly; e.g. camctrl="admin,bob" makes "bob"
    // a member but not "bo".
    for (const char* group : {"I/O=\"", "camctrl=\"", "talk=\"", "listen=\""}) {
        const QByteArrayView marker(group);
        const qsizetype at = groups.indexOf(marker);
        if (at < 0)
            continue;
        QByteArrayView members = groups.sliced(at + marker.size());
        const qsizetype quote = members.indexOf('"');
        if (quote >= 0)
            members = members.first(quote);
        for (const QByteArray& member : members.toByteArray().split(',')) {
            if (member == name)
                return true;
        }
    }
    return false;
}

QString PwdgrpPasswordQuery(const QString& loginUser, const QString& newPassword,
                            QByteArrayView groups)
{
    // The admin account is always updated in place; other users are updated when they belong to a
    // listed group and otherwise added with the dido, camctrl, talk and listen groups.
    if (loginUser == QLatin1String("admin"))
        return QStringLiteral("action=update&user=admin&pwd=%1").arg(queryValue(newPassword));
    const QString user = queryValue(loginUser);
    const QString password = queryValue(newPassword);
    if (IsGroupMember(groups, loginUser))
        return QStringLiteral("action=update&user=%1&pwd=%2").arg(user, password);
    return QStringLiteral("action=add&user=%1&pwd=%2&sgrp=dido:camctrl:talk:listen")
        .arg(user, password);
}

} // namespace http
