/*
 * Talks to the camera's own CGI programs. It builds GET URLs and POST bodies with values encoded
 * for the body, sends single-camera calls through runCgi (RunCgiRequest) and direct ones through
 * HttpGet or HttpPost, then reads the key=value answer with GetResponseValueCleared, each key with
 * a capacity matching the camera's field. Reading helpers turn answers into CameraRecord fields or
 * result codes, and body builders return text that PostCgi or the single-camera posts send. A
 * "statusCode" key carries the camera's verdict on a set.
 */
#include "http/NativeCgi.h"

#include "base/ResultCodes.h"
#include "camera/CameraRecord.h"
#include "http/CgiAnswer.h"
#include "http/CgiValue.h"
#include "http/CHttpBase.h"
#include "http/HttpFunctions.h"

#include <array>

namespace http {
namespace {

using namespace base::result;

QString bodyValue(const QString& value)
{
    return EncodeCgiValue(value, CgiValuePlace::Body);
}

QString bodyValue(const QByteArray& value)
{
    // Byte texts from the camera record are read as UTF-8 before encoding.
    return bodyValue(QString::fromUtf8(value));
}

// Runs one single-camera request; on success answer holds the UTF-8 answer.
int runCgi(const CgiTarget& target, const QString& url, const QString* body, QByteArray& answer)
{
    QString response;
    const int result = RunCgiRequest(url, body, target.user, target.password, response);
    // answer is written only on success, so on failure the caller's buffer keeps what it held.
    if (result == 0)
        answer = response.toUtf8();
    return result;
}

int getCgi(const CgiTarget& target, const char* program, QByteArray& answer)
{
    // Every get asks with the query "action=get" and sends no body (null pointer).
    return runCgi(target, target.url(program, QStringLiteral("action=get")), nullptr, answer);
}

int postCgi(const CgiTarget& target, const char* program, const QString& query, const QString& body,
            QByteArray& answer)
{
    return runCgi(target, target.url(program, query), &body, answer);
}

// Reads "statusCode" with the given capacity; empty when it is missing.
std::optional<QByteArray> statusCode(QByteArrayView answer, qsizetype capacity)
{
    QByteArray value;
    // The capacity bounds the value read, like the camera's own buffer; callers pass 5 or 32.
    if (!GetResponseValueCleared(answer, "statusCode", value, capacity))
        return std::nullopt;
    return value;
}

} // namespace

int StoreBasicNetworkAnswer(QByteArrayView answer, discovery::NetworkBlock& network)
{
    QByteArray value;
    // addressType is the only required key; without it nothing is stored and the code is
    // kParameterMissing.
    if (!GetResponseValueCleared(answer, "addressType", value, 64))
        return kParameterMissing;
    network.addressType = DecimalValue(value);
    const std::array<std::pair<const char*, discovery::FixedText<16>*>, 5> fields{{
        {"ipv4Address", &network.ipAddress},
        {"subnetMask", &network.subnetMask},
        {"gatewayAddress", &network.gateway},
        {"dnsAddress1", &network.dns1},
        {"dnsAddress2", &network.dns2},
    }};
    // Each address is optional: an absent key leaves that field as it was, and a present one is
    // handed to assignIfFitsWithTerminator with a 16-byte capacity.
    for (const auto& [key, field] : fields) {
        if (GetResponseValueCleared(answer, key, value, 16))
            field->assignIfFitsWithTerminator(value);
    }
    return 0;
}

int BasicNetworkGet(discovery::CameraRecord& camera)
{
    QByteArray answer;
    // A failed request returns the HTTP layer's code and leaves camera.network untouched.
    if (const int result = getCgi(CgiTarget::of(camera), "basicNetwork.cgi", answer))
        return result;
    return StoreBasicNetworkAnswer(answer, camera.network);
}

QString BasicNetworkSetBody(const discovery::NetworkBlock& settings)
{
    if (settings.addressType == discovery::NetworkBlock::kAddressTypeDhcp)
        return QStringLiteral("action=set&addressType=1");
    return QStringLiteral("action=set&addressType=0&ipv4Address=%1&subnetMask=%2"
                          "&gatewayAddress=%3&dnsAddress1=%4&dnsAddress2=%5")
        .arg(bodyValue(settings.ipAddress.bytes()), bodyValue(settings.subnetMask.bytes()),
             bodyValue(settings.gateway.bytes()), bodyValue(settings.dns1.bytes()),
             bodyValue(settings.dns2.bytes()));
}

int BasicNetworkSet(const discovery::CameraRecord& camera, const discovery::NetworkBlock& settings)
{
    QByteArray answer;
    if (const int result =
            postCgi(CgiTarget::of(camera), "basicNetwork.cgi", QStringLiteral("action=set"),
                    BasicNetworkSetBody(settings), answer))
        return result;
    // A missing statusCode counts as success here; only a present value other than "0" is a
    // refusal.
    const auto code = statusCode(answer, 5);
    return !code || *code == "0" ? 0 : -1;
}

int HttpServiceGet(discovery::CameraRecord& camera)
{
    QByteArray answer;
    if (const int result = getCgi(CgiTarget::of(camera), "http.cgi", answer))
        return result;
    QByteArray enabled;
    QByteArray port;
    // Example: enabled "1" with port "8080" gives on and 8080; enabled "1" without a port, or
    // enabled "0", gives off and port 80.
    const bool hasEnabled = GetResponseValueCleared(answer, "enabled", enabled, 5);
    const bool hasPort = GetResponseValueCleared(answer, "port", port, 128);
    if (hasEnabled && enabled.contains('1') && hasPort) {
        camera.http.enabled = 1;
        camera.http.port = DecimalValue(port);
    } else {
        camera.http.enabled = 0;
        camera.http.port = 80;
    }
    return 0;
}

int FeatureListGet(const discovery::CameraRecord& camera, quint32& pages)
{
    pages = 0;
    QByteArray answer;
    if (const int result = getCgi(CgiTarget::of(camera), "featureList.cgi", answer))
        return result;
    QByteArray value;
    // Each flag counts only when its value is exactly "1"; absent keys add nothing.
    if (GetResponseValueCleared(answer, "Orbisync", value, 4) && value == "1")
        pages |= kOptionalPageDiscovery;
    if (GetResponseValueCleared(answer, "MSNSetting", value, 4) && value == "1")
        pages |= kOptionalPageMsn;
    return 0;
}

int SystemProbe(const CgiTarget& target)
{
    QString ignored;
    return HttpGet(target.user, target.password, target.url("system.cgi"), ignored);
}

namespace {

// Discovery.cgi's "statusCode": "0" done, "11" not reachable from other PCs, "1" (only
// when registering) name in use, another value a wrong parameter, none missing.
int discoveryResult(QByteArrayView answer, bool registering)
{
    // Example: "1" gives kDomainNameInUse when registering but kParameterWrong for a check; "11"
    // gives kUnreachableFromOtherPcs in both.
    const auto code = statusCode(answer, 32);
    if (!code)
        return kParameterMissing;
    if (*code == "0")
        return 0;
    if (registering && *code == "1")
        return kDomainNameInUse;
    return *code == "11" ? kUnreachableFromOtherPcs : kParameterWrong;
}

} // namespace

int DiscoveryCheck(const CgiTarget& target, const QString& name)
{
    // The query is empty; the action, apply=0 and the encoded name all travel in the POST body.
    const QString body = QStringLiteral("action=check&apply=0&username=%1").arg(bodyValue(name));
    QByteArray answer;
    if (const int result = postCgi(target, "Discovery.cgi", QString(), body, answer))
        return result;
    return discoveryResult(answer, false);
}

int DiscoverySet(const CgiTarget& target, int enabled, const QString& name, int refreshTime)
{
    // enabled and refreshTime are sent as decimal numbers; only the name is encoded.
    const QString body = QStringLiteral("action=set&enabled=%1&username=%2&RefreshTime=%3")
                             .arg(enabled)
                             .arg(bodyValue(name))
                             .arg(refreshTime);
    QByteArray answer;
    if (const int result = postCgi(target, "Discovery.cgi", QString(), body, answer))
        return result;
    return discoveryResult(answer, true);
}

int ChannelsUpdateResult(QByteArrayView answer)
{
    // Unlike BasicNetworkSet and MsnSet, a missing statusCode is an error here
    // (kParameterMissing).
    const auto code = statusCode(answer, 32);
    if (!code)
        return kParameterMissing;
    return *code == "0" ? 0 : kParameterWrong;
}

int MsnGet(const discovery::CameraRecord& camera, MsnAccount& account)
{
    QByteArray answer;
    if (const int result = getCgi(CgiTarget::of(camera), "msn.cgi", answer))
        return result;
    // Keys are read without checking their presence: once the request succeeds the outcome is 0
    // whatever the answer holds. Capacities follow MsnAccount's buffer sizes.
    GetResponseValueCleared(answer, "account", account.account, MsnAccount::kAccountSize);
    GetResponseValueCleared(answer, "passwd", account.password, MsnAccount::kPasswordSize);
    GetResponseValueCleared(answer, "friendlyName", account.friendlyName,
                            MsnAccount::kFriendlyNameSize);
    // Buddy keys are numbered from 1: buddy1.enabled through buddy5.account fill buddies[0] to
    // buddies[4].
    for (int n = 1; n <= MsnAccount::kBuddyCount; ++n) {
        MsnAccount::Buddy& buddy = account.buddies[n - 1];
        QByteArray enabled;
        GetResponseValueCleared(answer, "buddy" + QByteArray::number(n) + ".enabled", enabled, 8);
        buddy.enabled = DecimalValue(enabled);
        GetResponseValueCleared(answer, "buddy" + QByteArray::number(n) + ".account", buddy.account,
                                MsnAccount::kAccountSize);
    }
    return 0;
}

int MsnSet(const discovery::CameraRecord& camera, const MsnAccount& account)
{
    QString body = QStringLiteral("action=set&account=%1&passwd=%2&friendlyName=%3")
                       .arg(bodyValue(account.account), bodyValue(account.password),
                            bodyValue(account.friendlyName));
    // Here the parameter names carry the zero-based index, e.g.
    // "&buddyenabled0=1&buddyaccount0=..." for buddies[0]; enabled is sent as a decimal number.
    for (int i = 0; i < MsnAccount::kBuddyCount; ++i) {
        body += QStringLiteral("&buddyenabled%1=%2&buddyaccount%1=%3")
                    .arg(i)
                    .arg(account.buddies[i].enabled)
                    .arg(bodyValue(account.buddies[i].account));
    }
    QByteArray answer;
    if (const int result = postCgi(CgiTarget::of(camera), "msn.cgi", QString(), body, answer))
        return result;
    // As in BasicNetworkSet, a missing statusCode counts as success; any value other than "0"
    // gives kParameterWrong.
    const auto code = statusCode(answer, 32);
    return !code || *code == "0" ? 0 : kParameterWrong;
}

int PostCgi(const CgiTarget& target, const char* program, const QString& body, QString& answer)
{
    // The answer is returned as text untouched; no statusCode is read.
    return HttpPost(target.user, target.password, target.url(program), body, answer);
}

QString UpnpNameBody(const QString& friendlyName)
{
    return QStringLiteral("action=set&enabled=1&name=%1").arg(bodyValue(friendlyName));
}

QString UsersUpdateBody(const QString& user, const QString& newPassword)
{
    // privilege=1 is always sent; only the user name and password vary.
    return QStringLiteral("action=update&username=%1&password=%2&privilege=1")
        .arg(bodyValue(user), bodyValue(newPassword));
}

QString CameraOverlayBody(const discovery::BatchSettings& batch)
{
    // Only "Left-Bottom" places a line at Y position 1; any other position, including an empty
    // one, gives 0. X is always 0.
    const auto yPos = [](const QString& position) {
        return position == QLatin1String("Left-Bottom") ? QLatin1Char('1') : QLatin1Char('0');
    };
    QString parts;
    // The timestamp part is sent only for exactly "1" or "0", so an empty or other value sends no
    // timestamp parameters.
    if (batch.displayTimestamp == QLatin1String("1") ||
        batch.displayTimestamp == QLatin1String("0")) {
        parts += QStringLiteral("&videoOverlay.useTimestamp=%1"
                                "&videoOverlay.osdWindow2.XPos=0&videoOverlay.osdWindow2.YPos=%2")
                     .arg(batch.displayTimestamp)
                     .arg(yPos(batch.timestampPosition));
    }
    // Any non-empty text also switches useText on; an empty text sends nothing about text.
    if (!batch.displayText.isEmpty()) {
        parts += QStringLiteral("&videoOverlay.useText=1&videoOverlay.displayString=%1"
                                "&videoOverlay.osdWindow1.XPos=0&videoOverlay.osdWindow1.YPos=%2")
                     .arg(bodyValue(batch.displayText))
                     .arg(yPos(batch.textPosition));
    }
    // The empty result lets the caller skip the post; otherwise parts already start with "&", e.g.
    // "action=setCameraSetting&videoOverlay.useTimestamp=1&...".
    return parts.isEmpty() ? QString() : QStringLiteral("action=setCameraSetting") + parts;
}

namespace {

// The parameters of one channel of the mass-deployment channels update: the video part
// when the row gives codec, frame rate, a bit rate or quality and a size; the audio part
// when audio is switched off, or on with a codec the camera has a subtype for.
QString channelParameters(int channel, const discovery::BatchSettings::Stream& stream)
{
    // Prefix of every key of this channel, e.g. "&c2" for channel 2, giving "&c2Enable=1".
    const QString c = QStringLiteral("&c%1").arg(channel);
    QString text;
    // All five must be present; a row with a frame rate but width 0, say, sends no video keys at
    // all.
    const bool videoGiven = !stream.videoCodec.isEmpty() && !stream.frameRate.isEmpty() &&
                            (!stream.bitRate.isEmpty() || !stream.quality.isEmpty()) &&
                            stream.width != 0 && stream.height != 0;
    if (videoGiven) {
        text += c + QStringLiteral("Enable=1");
        text += c + QStringLiteral("VideoFormatCodecType=") + bodyValue(stream.videoCodec);
        text += c + QStringLiteral("VideoFormatResolutionWidth=%1").arg(stream.width);
        text += c + QStringLiteral("VideoFormatResolutionHeight=%1").arg(stream.height);
        text += c + QStringLiteral("VideoFormatFrameRate=") + bodyValue(stream.frameRate);
        // A bit rate takes precedence: with both given, constant bit rate is used and the quality
        // is not sent.
        if (stream.bitRate.isEmpty()) {
            // The settings file holds the quality in tenths of the camera's scale.
            text += c + QStringLiteral("VideoFormatConstantBitrate=0");
            // Example: quality "6" is sent as "60".
            text += c + QStringLiteral("VideoFormatQuality=") + bodyValue(stream.quality) +
                    QLatin1Char('0');
        } else {
            text += c + QStringLiteral("VideoFormatConstantBitrate=1");
            text += c + QStringLiteral("VideoFormatBitrateInKbps=") + bodyValue(stream.bitRate);
        }
        text += c + QStringLiteral("TransportType=") + bodyValue(stream.transport);
    }
    // Only G711 and AMR map to a subtype (PCMU or AMR-MR122), and both names are sent unencoded.
    const bool g711 = stream.audioCodec == QLatin1String("G711");
    const bool amr = stream.audioCodec == QLatin1String("AMR");
    // audioEnable "1" with any other codec, or a value other than "1" or "0", sends no audio keys.
    if (stream.audioEnable == QLatin1String("1") && (g711 || amr)) {
        text += c + QStringLiteral("AudioEnabled=1");
        text += c + QStringLiteral("AudioFormatCodecType=") + stream.audioCodec;
        text += c + (g711 ? QStringLiteral("AudioFormatCodecSubType=PCMU")
                          : QStringLiteral("AudioFormatCodecSubType=AMR-MR122"));
    } else if (stream.audioEnable == QLatin1String("0")) {
        text += c + QStringLiteral("AudioEnabled=0");
    }
    return text;
}

} // namespace

QString ChannelsMassUpdateBody(const discovery::BatchSettings& batch)
{
    const QString parts = channelParameters(1, batch.stream1) + channelParameters(2, batch.stream2);
    // Channel 1's keys come before channel 2's. An empty result means neither stream had anything
    // to send, and apply=1 is added only otherwise.
    return parts.isEmpty() ? QString() : QStringLiteral("action=updateAll&apply=1") + parts;
}

} // namespace http
