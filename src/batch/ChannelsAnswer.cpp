/*
 * Pulls per-channel values out of a channels.cgi answer by building the key "CHn." plus the field
 * key and looking it up with http::FindKeyValue. enabledStreamDescription checks channel 1, then
 * channel 2, and describes the first whose enabled value is exactly 1. storeChannelSettings copies
 * both channels into the batch stream blocks, changing only the fields whose key is present.
 */
#include "batch/ChannelsAnswer.h"

#include "http/CgiAnswer.h"

namespace batch {
namespace {

// The value of "CHn." + key, if the answer has it.
std::optional<QByteArray> channelValue(QByteArrayView answer, int channel, const char* key)
{
    // For channel 2 and key "enabled", the key looked up is "CH2.enabled".
    return http::FindKeyValue(answer, QByteArray("CH") + QByteArray::number(channel) + '.' + key);
}

QString channelText(QByteArrayView answer, int channel, const char* key)
{
    // A missing key gives an empty string here, whereas the store helpers keep the field's old
    // value.
    return QString::fromUtf8(channelValue(answer, channel, key).value_or(QByteArray()));
}

void storeText(QByteArrayView answer, int channel, const char* key, QString& field)
{
    if (const auto value = channelValue(answer, channel, key))
        field = QString::fromUtf8(*value);
}

void storeNumber(QByteArrayView answer, int channel, const char* key, int& field)
{
    if (const auto value = channelValue(answer, channel, key))
        field = http::DecimalValue(*value);
}

void storeStream(QByteArrayView answer, int channel, discovery::BatchSettings::Stream& stream)
{
    storeText(answer, channel, "video.format.codecType", stream.videoCodec);
    storeNumber(answer, channel, "video.format.resolutionWidth", stream.width);
    storeNumber(answer, channel, "video.format.resolutionHeight", stream.height);
    storeText(answer, channel, "video.format.frameRate", stream.frameRate);
    storeText(answer, channel, "video.format.constantBitrate", stream.rateMode);
    storeText(answer, channel, "video.format.bitrateInKbps", stream.bitRate);
    // Integer division by 10, so a camera quality of 75 is stored as "7" and 100 as "10".
    if (const auto quality = channelValue(answer, channel, "video.format.quality"))
        stream.quality = QString::number(http::DecimalValue(*quality) / 10);
    storeText(answer, channel, "transportType", stream.transport);
    storeText(answer, channel, "audio.enabled", stream.audioEnable);
    storeText(answer, channel, "audio.format.codecType", stream.audioCodec);
}

} // namespace

std::optional<discovery::StreamDescription> enabledStreamDescription(QByteArrayView answer)
{
    for (const int channel : {1, 2}) {
        // The comparison is against the exact bytes "1", so a missing key or any other value skips
        // the channel.
        if (channelValue(answer, channel, "enabled") != QByteArray("1"))
            continue;
        // Width and height are kept as the camera's text, not converted to numbers.
        return discovery::StreamDescription{
            .streamName = QStringLiteral("Stream %1").arg(channel),
            .videoCodec = channelText(answer, channel, "video.format.codecType"),
            .audioCodec = channelText(answer, channel, "audio.format.codecType"),
            .videoWidth = channelText(answer, channel, "video.format.resolutionWidth"),
            .videoHeight = channelText(answer, channel, "video.format.resolutionHeight"),
        };
    }
    return std::nullopt;
}

void storeChannelSettings(QByteArrayView answer, discovery::BatchSettings& batch)
{
    storeStream(answer, 1, batch.stream1);
    storeStream(answer, 2, batch.stream2);
}

} // namespace batch
