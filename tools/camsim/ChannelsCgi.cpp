// channels.cgi: the two video channels. "get" lists them as CH1./CH2. keys; "updateAll"
// takes c1.../c2... parameters, checks every one of them and changes nothing when one fails.
// The failure texts for resolution, frame rate and codec are the ones the batch result page
// recognises.

#include "CameraState.h"
#include "CgiCatalogue.h"

#include <functional>
#include <tuple>

namespace camsim::cgi {

namespace {

// The order of the get answer; keys a fleet file adds come after these.
const QStringList& keyOrder()
{
    // Keys listed here come first in this order when a channel has them. Any other key follows, in
    // the channel container's own iteration order.
    static const QStringList keys = {
        QStringLiteral("enabled"),
        QStringLiteral("video.format.codecType"),
        QStringLiteral("video.format.resolutionWidth"),
        QStringLiteral("video.format.resolutionHeight"),
        QStringLiteral("video.format.frameRate"),
        QStringLiteral("video.format.constantBitrate"),
        QStringLiteral("video.format.bitrateInKbps"),
        QStringLiteral("video.format.quality"),
        QStringLiteral("transportType"),
        QStringLiteral("video.transport.multicastEnabled"),
        QStringLiteral("audio.enabled"),
        QStringLiteral("audio.format.codecType"),
        QStringLiteral("audio.format.codecSubType"),
    };
    return keys;
}

struct Field
{
    const char* suffix; // after "c1" / "c2"
    const char* key;    // the channel key it sets
    std::function<bool(const QString&)> valid;
    const char* error; // statusString when not valid; empty: "invalid <parameter>"
};

// Exact, case-sensitive match: "h264" is not accepted as a codec.
bool oneOf(const QString& value, std::initializer_list<const char*> allowed)
{
    for (const char* a : allowed) {
        if (value == QLatin1String(a))
            return true;
    }
    return false;
}

// Builds a validator that captures the bounds by value. It holds only when integerIn yields a
// value for that text and those bounds.
std::function<bool(const QString&)> range(int lowest, int highest)
{
    return [=](const QString& v) { return integerIn(v, lowest, highest).has_value(); };
}

const std::vector<Field>& fields()
{
    static const std::vector<Field> table = {
        {"Enable", "enabled", isFlag, ""},
        {"VideoFormatCodecType", "video.format.codecType",
         [](const QString& v) {
             return oneOf(v, {"H264", "MJPEG", "MPEG4", "MIMIC"});
         },
         "streaming channel name error"},
        {"VideoFormatResolutionWidth", "video.format.resolutionWidth", range(1, 9999),
         "video resolution error"},
        {"VideoFormatResolutionHeight", "video.format.resolutionHeight", range(1, 9999),
         "video resolution error"},
        {"VideoFormatFrameRate", "video.format.frameRate", range(1, 30),
         "streaming fram rate error"},
        {"VideoFormatConstantBitrate", "video.format.constantBitrate", isFlag, ""},
        {"VideoFormatBitrateInKbps", "video.format.bitrateInKbps", range(16, 16384), ""},
        {"VideoFormatQuality", "video.format.quality", range(1, 100), ""},
        {"TransportType", "transportType", range(0, 3), ""},
        {"AudioEnabled", "audio.enabled", isFlag, ""},
        {"AudioFormatCodecType", "audio.format.codecType",
         [](const QString& v) {
             return oneOf(v, {"G711", "AMR", "AAC"});
         },
         ""},
        {"AudioFormatCodecSubType", "audio.format.codecSubType",
         [](const QString& v) { return !v.isEmpty() && fitsBytes(v, 31); }, ""},
    };
    return table;
}

// The sizes the camera's encoder offers.
bool supportedSize(const ChannelSettings& channel)
{
    // Width and height are checked as a pair. 1280x720 passes, but 1280x1080 is refused even
    // though each number alone is in range.
    static const QList<QPair<int, int>> sizes = {{1920, 1080}, {1280, 720}, {1280, 1024},
                                                 {1024, 768},  {800, 600},  {720, 480},
                                                 {640, 480},   {352, 240}};
    const QPair<int, int> size{
        channel.value(QStringLiteral("video.format.resolutionWidth")).toInt(),
        channel.value(QStringLiteral("video.format.resolutionHeight")).toInt()};
    return sizes.contains(size);
}

CgiOutcome get(const CameraData& camera)
{
    CgiParams pairs;
    // Both channels are always listed, CH1 from channels[0] and CH2 from channels[1]. A known key
    // that a channel lacks is left out, not sent empty.
    for (int n = 0; n < 2; ++n) {
        const ChannelSettings& channel = camera.channels[size_t(n)];
        const QString prefix = QStringLiteral("CH%1.").arg(n + 1);
        for (const QString& key : keyOrder()) {
            if (channel.contains(key))
                pairs.append({prefix + key, channel.value(key)});
        }
        for (auto it = channel.begin(); it != channel.end(); ++it) {
            if (!keyOrder().contains(it.key()))
                pairs.append({prefix + it.key(), it.value()});
        }
    }
    return CgiOutcome::answer(cgitext::lines(pairs));
}

CgiOutcome updateAll(const CgiRequest& request, const CameraData& camera)
{
    // Works on a copy, so new sizes are checked together with the stored ones: a call that changes
    // only the width is judged against the current height.
    std::array<ChannelSettings, 2> channels = camera.channels; // to check the sizes
    // Every accepted parameter is recorded here in order. The live camera is touched only after
    // all of them have passed, so one bad value leaves both channels unchanged.
    QList<std::tuple<size_t, QString, QString>> updates;
    std::array<bool, 2> sizeGiven = {false, false};
    for (const auto& [name, value] : request.params) {
        if (name == QLatin1String("action"))
            continue;
        // apply must be a flag but changes nothing here.
        if (name == QLatin1String("apply")) {
            if (!isFlag(value))
                return invalid(name);
            continue;
        }
        const Field* field = nullptr;
        int n = -1;
        // The name must be longer than its prefix. n is 0 for c1 and 1 for c2. A suffix missing
        // from the table, or any other name, leaves field null.
        if (name.size() > 2 &&
            (name.startsWith(QLatin1String("c1")) || name.startsWith(QLatin1String("c2")))) {
            n = name[1].digitValue() - 1;
            for (const Field& f : fields()) {
                if (name.mid(2) == QLatin1String(f.suffix))
                    field = &f;
            }
        }
        // Unknown names such as c3Enable or c1Enabled are refused, not ignored.
        if (!field)
            return refused(MissingOrUnknownParameter, QStringLiteral("unknown parameter ") + name);
        // The first bad value ends the call, and the parameters after it are not checked.
        if (!field->valid(value))
            return refused(InvalidValue, *field->error ? QString::fromLatin1(field->error)
                                                       : QStringLiteral("invalid ") + name);
        channels[size_t(n)].insert(QString::fromLatin1(field->key), value);
        updates.append({size_t(n), QString::fromLatin1(field->key), value});
        // Only a width or height parameter triggers the size check, so an update of other fields
        // is never refused because of the stored size.
        if (QByteArrayView(field->suffix).startsWith("VideoFormatResolution"))
            sizeGiven[size_t(n)] = true;
    }
    // The check runs after all parameters are read, so a width and height sent in either order are
    // judged together.
    for (size_t n = 0; n < 2; ++n) {
        if (sizeGiven[n] && !supportedSize(channels[n]))
            return refused(InvalidValue, QStringLiteral("video resolution error"));
    }
    CgiOutcome outcome = CgiOutcome::answer(cgitext::statusOk());
    outcome.changes = StateChange::Channels;
    // The change captures the list by value and replays it on the live data when it is applied. A
    // key given twice ends up with its last value.
    outcome.change = [updates](CameraData& d) {
        for (const auto& [n, key, value] : updates)
            d.channels[n].insert(key, value);
    };
    return outcome;
}

} // namespace

CgiOutcome channels(const CgiRequest& request, const CameraData& camera)
{
    const QString action = request.action();
    // A missing action, or any action other than get or updateAll, goes to unknownAction.
    if (action == QLatin1String("get"))
        return get(camera);
    if (action == QLatin1String("updateAll"))
        return updateAll(request, camera);
    return unknownAction(request);
}

} // namespace camsim::cgi
