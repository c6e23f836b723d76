/*
 * Builds param.cgi update queries from the list answer a device gave, and reads the stream
 * description back from such an answer. paramList takes one root.NAME value and splits it at
 * commas. The video and audio builders merge the stream's codec and size into the device's own
 * lists, so each update writes back complete lists. The video builder may rewrite the stream's
 * width and height.
 */
#include "batch/ParamUpdateQuery.h"

#include "batch/ResolutionNames.h"
#include "http/CgiAnswer.h"
#include "http/ParamCgi.h"

namespace batch {
namespace {

const char* const kImageFormats = "Properties.Image.Format";
const char* const kResolutions = "Image.I0.Appearance.Resolution";
const char* const kAudioFormats = "Properties.Audio.Format";

// The list with the codec appended unless it is empty or listed already (the devices list
// their formats in either case).
QString withCodec(QStringList list, const QString& codec)
{
    // The codec comparison ignores case. With list "A,h264" and codec "H264" the list stays
    // "A,h264"; with codec "X" it becomes "A,h264,X".
    if (!codec.isEmpty() && !list.contains(codec, Qt::CaseInsensitive))
        list.append(codec);
    return list.join(QLatin1Char(','));
}

// The name of the stream's size, snapping the size first when it has none.
QString sizeName(discovery::BatchSettings::Stream& stream)
{
    // A size with no entry is snapped and written back, so the stream afterwards holds the size
    // actually requested. For example, 1000 x 700 becomes 1024 x 768, the width-over-800 branch of
    // ResolutionSnap.
    QString name = resolutionName({stream.width, stream.height});
    if (name.isEmpty()) {
        const VideoSize snapped = ResolutionSnap(stream.width, stream.height);
        stream.width = snapped.width;
        stream.height = snapped.height;
        name = resolutionName(snapped);
    }
    return name;
}

} // namespace

std::optional<QStringList> paramList(QByteArrayView answer, const char* name)
{
    // The lookup key is "root." plus the name, e.g. "root.Properties.Audio.Format".
    const auto value = http::FindKeyValue(answer, QByteArray("root.") + name);
    if (!value)
        return std::nullopt;
    // An empty value yields a list with one empty item rather than an empty list, because split
    // keeps empty parts by default.
    return QString::fromUtf8(*value).split(QLatin1Char(','));
}

QString paramVideoUpdateQuery(QByteArrayView answer, discovery::BatchSettings::Stream& stream)
{
    std::optional<QString> formats;
    if (const auto list = paramList(answer, kImageFormats))
        formats = withCodec(*list, stream.videoCodec);
    std::optional<QString> resolutions;
    if (auto list = paramList(answer, kResolutions)) {
        // The codec comparison here is case-sensitive: "mjpeg" selects item 1.
        const qsizetype item = stream.videoCodec == QLatin1String("MJPEG") ? 0 : 1;
        const QString name = sizeName(stream);
        // With a one-item list and a codec other than MJPEG, item 1 is missing, so the name is
        // appended and the list becomes "a,NAME".
        if (list->size() > item)
            (*list)[item] = name;
        else
            list->append(name);
        resolutions = list->join(QLatin1Char(','));
    }
    // Lists the answer lacks stay nullopt and are passed to ParamVideoParameters that way.
    return QStringLiteral("action=update") +
           http::ParamVideoParameters(formats, resolutions, stream.videoCodec, stream.bitRate,
                                      stream.frameRate);
}

QString paramAudioUpdateQuery(QByteArrayView answer, const discovery::BatchSettings::Stream& stream)
{
    QString query = QStringLiteral("action=update");
    // Without an audio format list, neither the enable flag nor the codec is sent.
    if (const auto list = paramList(answer, kAudioFormats))
        query += http::ParamAudioParameters(stream.audioEnable == QLatin1String("1"),
                                            withCodec(*list, stream.audioCodec));
    return query;
}

discovery::StreamDescription paramStreamDescription(QByteArrayView answer)
{
    const QStringList resolutions = paramList(answer, kResolutions).value_or(QStringList());
    const QString first = resolutions.value(0);
    // If the first item contains "disable", the stream is H264 and its size comes from item 1. A
    // missing list gives an empty first item, so the stream counts as MJPEG with an empty name.
    const bool mjpeg = !first.contains(QLatin1String("disable"));
    const VideoSize size = resolutionFromName(mjpeg ? first : resolutions.value(1));
    return discovery::StreamDescription{
        .streamName = QStringLiteral("Stream 1"),
        .videoCodec = mjpeg ? QStringLiteral("MJPEG") : QStringLiteral("H264"),
        .audioCodec = paramList(answer, kAudioFormats).value_or(QStringList()).value(0),
        .videoWidth = QString::number(size.width),
        .videoHeight = QString::number(size.height),
    };
}

} // namespace batch
