/*
 * Reads and writes a camera's two video channels through channels.cgi. Query fetches the answer
 * and fills both Channel blocks from its CH1. and CH2. keys, remembering the connection only after
 * a complete read. ChannelText turns a block back into c1 or c2 form fields, and UpdateChannels
 * posts both channels to target(). UseMsnStream and IsLiveViewChannel change and test the blocks
 * in between.
 */
#include "http/CChannelsSetting.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "http/CgiValue.h"
#include "http/NativeCgi.h"

namespace http {

int CChannelsSetting::Query(const QString& scheme, const QString& host, int port,
                            const QString& user, const QString& password)
{
    const CgiTarget connection{scheme, host, port, user, password};
    QByteArray answer;
    // A nonzero result from the request is passed back unchanged, and the blocks are left as they
    // were.
    if (const int result = QueryAnswer(connection, "channels.cgi", answer))
        return result;
    // Both channels must be complete: when channel 1 reads but channel 2 does not, both are reset
    // so that no partial channel remains.
    if (!ReadChannel(answer, 1) || !ReadChannel(answer, 2)) {
        Reset();
        base::DebugLog(1, "%s\r\n", "Lumeris::channels.cgi parameter doesn't exist");
        return base::result::kParameterMissing;
    }
    // Reached only after a complete read, so a failed read leaves the connection remembered before
    // unchanged.
    RememberConnection(scheme, host, port, user, password);
    base::DebugLog(1, "%s\r\n", "Lumeris::channels.cgi get success");
    return 0;
}

bool CChannelsSetting::ReadChannel(QByteArrayView answer, int number)
{
    Channel& block = channel(number);
    // For number 2 the keys read are "CH2.enabled", "CH2.video.format.codecType" and so on.
    const QByteArray prefix = "CH" + QByteArray::number(number) + '.';
    // Each key names its destination field and the size handed to GetResponseValue; the two codec
    // keys use kCodecSize.
    const std::pair<const char*, std::pair<QByteArray*, qsizetype>> keys[] = {
        {"enabled", {&block.enabled, kTextSize}},
        {"video.format.codecType", {&block.videoCodecType, kCodecSize}},
        {"video.format.resolutionWidth", {&block.resolutionWidth, kTextSize}},
        {"video.format.resolutionHeight", {&block.resolutionHeight, kTextSize}},
        {"video.format.frameRate", {&block.frameRate, kTextSize}},
        {"video.format.constantBitrate", {&block.constantBitrate, kTextSize}},
        {"video.format.bitrateInKbps", {&block.bitrateInKbps, kTextSize}},
        {"transportType", {&block.transportType, kTextSize}},
        {"video.transport.multicastEnabled", {&block.multicastEnabled, kTextSize}},
        {"audio.format.codecType", {&block.audioCodecType, kCodecSize}},
    };
    for (const auto& [key, field] : keys) {
        // Stops at the first missing key; this channel's earlier fields are already overwritten.
        if (!GetResponseValue(answer, prefix + key, *field.first, field.second))
            return false;
    }
    return true;
}

void CChannelsSetting::Reset()
{
    m_channels = {};
}

QString CChannelsSetting::ChannelText(int number) const
{
    const Channel& block = channel(number);
    const QString c = QStringLiteral("c%1").arg(number);
    // multicastEnabled and audioCodecType are read by Query but are not among these fields.
    const std::pair<const char*, const QByteArray*> pairs[] = {
        {"Enable", &block.enabled},
        {"VideoFormatCodecType", &block.videoCodecType},
        {"VideoFormatResolutionWidth", &block.resolutionWidth},
        {"VideoFormatResolutionHeight", &block.resolutionHeight},
        {"VideoFormatFrameRate", &block.frameRate},
        {"VideoFormatConstantBitrate", &block.constantBitrate},
        {"VideoFormatBitrateInKbps", &block.bitrateInKbps},
        {"TransportType", &block.transportType},
    };
    QString text;
    for (const auto& [name, value] : pairs) {
        if (!text.isEmpty())
            text += u'&';
        // For channel 1 with enabled "1", this adds "c1Enable=1"; the fields are joined with '&'.
        text += c + QLatin1String(name) + u'=' +
                EncodeCgiValue(QString::fromUtf8(*value), CgiValuePlace::Body);
    }
    return text;
}

int CChannelsSetting::UpdateChannels()
{
    const QString body =
        QStringLiteral("action=updateAll&apply=0&%1&%2").arg(ChannelText(1), ChannelText(2));
    const CgiTarget connection = target();
    QByteArray answer;
    if (const int result = Request(connection, connection.url("channels.cgi"), &body, answer))
        return result;
    // 0 means success; kParameterWrong and any other code are logged apart and returned unchanged.
    const int result = ChannelsUpdateResult(answer);
    if (result == 0)
        base::DebugLog(1, "%s\r\n", "Lumeris::channels.cgi update video success");
    else if (result == base::result::kParameterWrong)
        base::DebugLog(1, "%s\r\n", "Lumeris::channels.cgi update video failure1");
    else
        base::DebugLog(1, "%s\r\n", "Lumeris::channels.cgi update video failure2");
    return result;
}

void CChannelsSetting::UseMsnStream()
{
    Channel& second = channel(2);
    // Changes only the block in memory; the next UpdateChannels sends it.
    second.enabled = "1";
    second.videoCodecType = "MIMIC";
    second.transportType = "0";
}

bool CChannelsSetting::IsLiveViewChannel(int number) const
{
    const Channel& block = channel(number);
    // A live-view channel must be enabled, without multicast, and not MIMIC, so channel 2 after
    // UseMsnStream never qualifies.
    return block.enabled == "1" && block.multicastEnabled == "0" && block.videoCodecType != "MIMIC";
}

} // namespace http
