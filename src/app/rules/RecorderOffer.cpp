/*
 * Decides what the congratulation page shows for the video recorder and picks the stream handed to
 * it. recorderOfferFor combines the mode, the installation, the camera's HTTP state and
 * chooseRecorderStream's result into which button shows and why. recorderWarningText then gives
 * the inactive button's tooltip from the "LumercCongratulationPage" section.
 */
#include "app/rules/RecorderOffer.h"

#include "base/TextLookup.h"
#include "http/CChannelsSetting.h"

namespace app {

namespace {

constexpr char16_t kHttpsWarning[] =
    u"Vidarium does not support HTTPS connection, please connect the IPCam with HTTP before "
    u"utilizing the Vidarium.";

discovery::StreamDescription channelStream(const http::CChannelsSetting& channels, int number)
{
    // Each field is read from the channel record's Latin-1 bytes, and the name follows the channel
    // number: 2 gives "Stream2".
    const http::CChannelsSetting::Channel& channel = channels.channel(number);
    return {.streamName = QStringLiteral("Stream%1").arg(number),
            .videoCodec = QString::fromLatin1(channel.videoCodecType),
            .audioCodec = QString::fromLatin1(channel.audioCodecType),
            .videoWidth = QString::fromLatin1(channel.resolutionWidth),
            .videoHeight = QString::fromLatin1(channel.resolutionHeight)};
}

// Not the HTTPS text again: the camera's streams are what the user has to change.
constexpr char16_t kNoStreamWarning[] =
    u"Vidarium needs a unicast video stream. Please enable stream 1 or stream 2 of the IPCam "
    u"without multicast before utilizing the Vidarium.";

} // namespace

std::optional<discovery::StreamDescription>
chooseRecorderStream(const discovery::CameraRecord& camera, const http::CChannelsSetting& channels)
{
    // A param-cgi device needs no channel check: its own stream is handed over under the name
    // "Stream1".
    if (discovery::IsParamCgiDevice(camera.modelName())) {
        discovery::StreamDescription stream = camera.streamDescription;
        stream.streamName = QStringLiteral("Stream1");
        return stream;
    }
    // Channel 1 wins over channel 2 when both can be watched live.
    for (const int number : {1, 2}) {
        if (channels.IsLiveViewChannel(number))
            return channelStream(channels, number);
    }
    return std::nullopt;
}

RecorderOffer recorderOfferFor(bool simpleMode, bool recorderInstalled,
                               const discovery::CameraRecord* camera,
                               const http::CChannelsSetting& channels)
{
    RecorderOffer offer;
    // Simple mode, and an installed recorder whose camera left the list, show neither button. An
    // absent recorder without a camera goes on to the next return, so camera is never dereferenced
    // below while it is null.
    if (simpleMode || (recorderInstalled && !camera)) {
        offer.inactiveShown = false;
        return offer;
    }
    // Not installed: only the inactive button shows, with the NotInstalled warning it was given at
    // construction.
    if (!recorderInstalled)
        return offer;
    const std::optional<discovery::StreamDescription> stream =
        chooseRecorderStream(*camera, channels);
    const bool httpEnabled = camera->http.enabled == 1;
    if (httpEnabled && stream) {
        offer.offered = true;
        offer.inactiveShown = false;
        offer.stream = *stream;
    }
    if (!httpEnabled)
        offer.warning = RecorderWarning::HttpDisabled;
    // Checked after HTTP, so a camera with HTTP off and no usable stream is told about the stream.
    if (!stream)
        offer.warning = RecorderWarning::NoUsableStream;
    return offer;
}

QString recorderWarningText(RecorderWarning warning, const base::TextLookup& texts)
{
    constexpr QStringView kSection = u"LumercCongratulationPage";
    switch (warning) {
    case RecorderWarning::HttpDisabled:
        return texts.LookupText(kSection, u"LabelRunCMSWarning2",
                                QString::fromUtf16(kHttpsWarning));
    case RecorderWarning::NoUsableStream:
        return texts.LookupText(kSection, u"LabelRunCMSWarning3",
                                QString::fromUtf16(kNoStreamWarning));
    // Reached for NotInstalled.
    default:
        return texts.LookupText(kSection, u"LabelRunCMSWarning1",
                                QStringLiteral("Please install Vidarium in advance."));
    }
}

} // namespace app
