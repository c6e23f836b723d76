// The congratulation page's recorder buttons and the stream handed to the recorder.
#include "app/rules/RecorderOffer.h"

#include "base/TextLookup.h"
#include "http/CChannelsSetting.h"
#include "support/CameraBuilder.h"

#include <gtest/gtest.h>

using app::RecorderOffer;
using app::RecorderWarning;

namespace {

// Fills one channel as text fields, the way the settings keep them. The audio codec and resolution
// depend only on the channel number: G.711 at 1920x1080 for channel 1, AAC at 640x480 for any
// other. That lets the expectations tell which channel the chooser copied from. Multicast is off
// ("0") unless the caller passes "1".
void setChannel(http::CChannelsSetting& channels, int number, const char* enabled,
                const char* codec, const char* multicast = "0")
{
    http::CChannelsSetting::Channel& channel = channels.channel(number);
    channel.enabled = enabled;
    channel.videoCodecType = codec;
    channel.multicastEnabled = multicast;
    channel.audioCodecType = number == 1 ? "G.711" : "AAC";
    channel.resolutionWidth = number == 1 ? "1920" : "640";
    channel.resolutionHeight = number == 1 ? "1080" : "480";
}

// Builds a camera record with HTTP on port 80, switched on or off. The default model is
// "TRVXA-001"; the video server test passes its own model.
discovery::CameraRecord cameraWithHttp(bool httpEnabled, const char* model = "TRVXA-001")
{
    return testing_support::CameraBuilder().model(model).http(80, httpEnabled);
}

} // namespace

TEST(RecorderOfferTest, StreamIsTheFirstChannelTheRecorderCanWatch)
{
    // Each row sets channel 1's enabled flag, codec and multicast flag, and channel 2's enabled
    // flag and codec; channel 2 keeps multicast off. The last field is the stream name the chooser
    // should return, or nullopt when neither channel qualifies.
    struct Case
    {
        const char* name;
        const char* enabled1;
        const char* codec1;
        const char* multicast1;
        const char* enabled2;
        const char* codec2;
        std::optional<QString> expected;
    };
    // A channel is skipped when it is off, when its codec is MIMIC or when its multicast is on.
    // For example, the "channel 1 multicast" row leaves channel 1 enabled with H.264 but sets
    // multicast "1", so the chooser falls through to channel 2 and returns Stream2. Channel 2's
    // codec may be MJPEG and still be taken.
    const Case cases[] = {
        {"channel 1 usable", "1", "H.264", "0", "1", "H.264", QStringLiteral("Stream1")},
        {"channel 1 sent to MSN", "1", "MIMIC", "0", "1", "H.264", QStringLiteral("Stream2")},
        {"channel 1 off", "0", "H.264", "0", "1", "MJPEG", QStringLiteral("Stream2")},
        {"channel 1 multicast", "1", "H.264", "1", "1", "H.264", QStringLiteral("Stream2")},
        {"channel 2 sent to MSN", "0", "H.264", "0", "1", "MIMIC", std::nullopt},
        {"both off", "0", "H.264", "0", "0", "H.264", std::nullopt},
    };
    for (const Case& c : cases) {
        http::CChannelsSetting channels;
        setChannel(channels, 1, c.enabled1, c.codec1, c.multicast1);
        setChannel(channels, 2, c.enabled2, c.codec2);
        const auto stream = app::chooseRecorderStream(cameraWithHttp(true), channels);
        // ASSERT_EQ ends the whole test on a mismatch, not just this row, because its fatal
        // failure returns from the test body.
        ASSERT_EQ(stream.has_value(), c.expected.has_value()) << c.name;
        if (!stream)
            continue;
        EXPECT_EQ(stream->streamName, *c.expected) << c.name;
        // The remaining fields must come from the same channel as the chosen name. For example,
        // Stream2 must carry channel 2's codec with AAC at 640x480.
        const bool second = *c.expected == u"Stream2";
        EXPECT_EQ(stream->videoCodec,
                  second ? QString::fromLatin1(c.codec2) : QString::fromLatin1(c.codec1))
            << c.name;
        EXPECT_EQ(stream->audioCodec, second ? u"AAC" : u"G.711") << c.name;
        EXPECT_EQ(stream->videoWidth, second ? u"640" : u"1920") << c.name;
        EXPECT_EQ(stream->videoHeight, second ? u"480" : u"1080") << c.name;
    }
}

TEST(RecorderOfferTest, VideoServerHandsOverItsOwnStreamWhateverTheChannelsSay)
{
    // This record carries its own stream description. The chooser is expected to return that
    // description instead of reading any channel.
    discovery::CameraRecord server = cameraWithHttp(true, "KTR-500C-2");
    server.streamDescription = {.streamName = QStringLiteral("Stream 1"),
                                .videoCodec = QStringLiteral("MPEG4"),
                                .audioCodec = QStringLiteral("G.726"),
                                .videoWidth = QStringLiteral("720"),
                                .videoHeight = QStringLiteral("576")};
    // The channel settings are left empty, so the result can only come from the record itself.
    const http::CChannelsSetting noChannels;
    const auto stream = app::chooseRecorderStream(server, noChannels);
    ASSERT_TRUE(stream);
    discovery::StreamDescription expected = server.streamDescription;
    // Only the name is rewritten, from "Stream 1" to "Stream1"; codecs and resolution pass through
    // unchanged.
    expected.streamName = QStringLiteral("Stream1");
    EXPECT_EQ(*stream, expected);
}

TEST(RecorderOfferTest, ButtonsFollowModeInstallationHttpAndStream)
{
    // Both channels are enabled with H.264, so the chooser picks Stream1.
    http::CChannelsSetting usable;
    setChannel(usable, 1, "1", "H.264");
    setChannel(usable, 2, "1", "H.264");
    // Channel 1 is off and channel 2 uses MIMIC, so no channel qualifies and no stream is chosen.
    http::CChannelsSetting unusable;
    setChannel(unusable, 1, "0", "H.264");
    setChannel(unusable, 2, "1", "MIMIC");
    const discovery::CameraRecord http = cameraWithHttp(true);
    const discovery::CameraRecord httpsOnly = cameraWithHttp(false);

    // The camera is a pointer so a row can pass null; the channels pointer is non-null in every
    // row.
    struct Case
    {
        const char* name;
        bool simpleMode;
        bool installed;
        const discovery::CameraRecord* camera;
        const http::CChannelsSetting* channels;
        bool offered;
        bool inactiveShown;
        RecorderWarning warning;
    };
    // In every row at most one of offered and inactiveShown is true. The warning is compared only
    // in rows where the inactive button shows. Simple mode and a null camera give neither button,
    // while a missing installation, HTTPS-only access or no usable stream each show the inactive
    // one with their own warning.
    const Case cases[] = {
        {"offered", false, true, &http, &usable, true, false, RecorderWarning::NotInstalled},
        {"simple mode", true, true, &http, &usable, false, false, RecorderWarning::NotInstalled},
        {"not installed", false, false, &http, &usable, false, true, RecorderWarning::NotInstalled},
        {"camera left the list", false, true, nullptr, &usable, false, false,
         RecorderWarning::NotInstalled},
        {"HTTPS only", false, true, &httpsOnly, &usable, false, true,
         RecorderWarning::HttpDisabled},
        {"no usable stream", false, true, &http, &unusable, false, true,
         RecorderWarning::NoUsableStream},
    };
    for (const Case& c : cases) {
        const RecorderOffer offer =
            app::recorderOfferFor(c.simpleMode, c.installed, c.camera, *c.channels);
        EXPECT_EQ(offer.offered, c.offered) << c.name;
        EXPECT_EQ(offer.inactiveShown, c.inactiveShown) << c.name;
        if (c.inactiveShown) {
            EXPECT_EQ(offer.warning, c.warning) << c.name;
        }
        // The offered stream comes from the usable channel settings, so it must be Stream1.
        if (c.offered) {
            EXPECT_EQ(offer.stream.streamName, u"Stream1") << c.name;
        }
    }
}

TEST(RecorderOfferTest, EachWarningHasItsOwnText)
{
    // A default-constructed lookup, so each warning comes back as its built-in English text.
    const base::TextLookup builtIn;
    const QString notInstalled = app::recorderWarningText(RecorderWarning::NotInstalled, builtIn);
    const QString https = app::recorderWarningText(RecorderWarning::HttpDisabled, builtIn);
    const QString noStream = app::recorderWarningText(RecorderWarning::NoUsableStream, builtIn);
    // Only the not-installed text is compared in full; the other two are checked by a word they
    // contain and by being different from each other.
    EXPECT_EQ(notInstalled, u"Please install Vidarium in advance.");
    EXPECT_TRUE(https.contains(u"HTTPS"));
    EXPECT_TRUE(noStream.contains(u"stream")) << noStream.toStdString();
    EXPECT_NE(noStream, https);
}
