// Readers of the camera replies that the configuration workers act on.
#include "batch/ChannelsAnswer.h"
#include "batch/SetCallAnswer.h"

#include <gtest/gtest.h>

using batch::SetCallStatus;

// Replies are read line by line. A "statusCode=" line with 0 is Accepted and any other number is
// Refused. A reply with no such line, or with an empty number, is Unreported. A leading NUL byte
// also gives Unreported, since the key must start a line. The refusal detail is everything after
// "statusString=" to the end of the reply, decoded as UTF-8, with the final line end dropped. So
// inner lines, even a later statusCode line, stay in it.
TEST(SetCallAnswerTest, StatusCodeAndRefusalDetail)
{
    const struct
    {
        QByteArray reply;
        SetCallStatus status;
        const char* detail;
    } cases[] = {
        {"statusCode=0\n", SetCallStatus::Accepted, ""},
        {"statusCode=0\r\n", SetCallStatus::Accepted, ""},
        {"statusCode=3\nstatusString=video resolution error\n", SetCallStatus::Refused,
         "video resolution error"},
        {"statusCode=11\nstatusString=two\nlines\r\n", SetCallStatus::Refused, "two\nlines"},
        {"statusString=first\nstatusCode=2\n", SetCallStatus::Refused, "first\nstatusCode=2"},
        {"statusCode=2\n", SetCallStatus::Refused, ""},
        {"statusCode=", SetCallStatus::Unreported, ""},
        {"OK\n", SetCallStatus::Unreported, ""},
        {"", SetCallStatus::Unreported, ""},
        {QByteArray("\0statusCode=1", 13), SetCallStatus::Unreported, ""},
        {"statusCode=4\nstatusString=caf\xc3\xa9\n", SetCallStatus::Refused, "caf\u00e9"},
    };
    // The reply text is streamed so a failing row can be found.
    for (const auto& [reply, status, detail] : cases) {
        EXPECT_EQ(batch::setCallStatus(reply), status) << reply.toStdString();
        EXPECT_EQ(batch::refusalDetail(reply), QString::fromUtf8(detail)) << reply.toStdString();
    }
}

namespace {

// Channel 1 is switched off but carries H264 1920x1080 with G711 audio on. Channel 2 is on, MJPEG
// 640x480, with every video key set and its audio off.
const QByteArray kChannels = "CH1.enabled=0\n"
                             "CH1.video.format.codecType=H264\n"
                             "CH1.video.format.resolutionWidth=1920\n"
                             "CH1.video.format.resolutionHeight=1080\n"
                             "CH1.audio.enabled=1\n"
                             "CH1.audio.format.codecType=G711\n"
                             "CH2.enabled=1\n"
                             "CH2.video.format.codecType=MJPEG\n"
                             "CH2.video.format.resolutionWidth=640\n"
                             "CH2.video.format.resolutionHeight=480\n"
                             "CH2.video.format.frameRate=15\n"
                             "CH2.video.format.constantBitrate=0\n"
                             "CH2.video.format.bitrateInKbps=1024\n"
                             "CH2.video.format.quality=75\n"
                             "CH2.transportType=2\n"
                             "CH2.audio.enabled=0\n"
                             "CH2.audio.format.codecType=AMR\n";

} // namespace

// The description comes from the first channel whose enabled value is exactly 1, so here stream 2
// is described. The value "10" does not count as on, and an empty reply gives nullopt.
TEST(ChannelsAnswerTest, DescriptionOfTheFirstEnabledStream)
{
    const auto second = batch::enabledStreamDescription(kChannels);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (discovery::StreamDescription{
                           QStringLiteral("Stream 2"), QStringLiteral("MJPEG"),
                           QStringLiteral("AMR"), QStringLiteral("640"), QStringLiteral("480")}));

    // With channel 1 also on, it wins by coming first.
    QByteArray bothOn = kChannels;
    bothOn.replace("CH1.enabled=0", "CH1.enabled=1");
    EXPECT_EQ(batch::enabledStreamDescription(bothOn)->streamName, QStringLiteral("Stream 1"));
    EXPECT_EQ(batch::enabledStreamDescription(bothOn)->videoWidth, QStringLiteral("1920"));

    // Changing CH2 to "10" leaves no channel counted as on, so no description is expected.
    QByteArray noneOn = kChannels;
    noneOn.replace("CH2.enabled=1", "CH2.enabled=10");
    EXPECT_FALSE(batch::enabledStreamDescription(noneOn));
    EXPECT_FALSE(batch::enabledStreamDescription(""));
}

// storeChannelSettings writes each CHn key into the matching stream's fields and leaves fields
// without a key, and all non-stream settings, as they were. Quality is stored in tenths by integer
// division, so 75 becomes "7".
TEST(ChannelsAnswerTest, SettingsOfBothStreamsWithQualityInTenths)
{
    discovery::BatchSettings batch;
    batch.stream1.frameRate = QStringLiteral("kept");
    batch.stream1.quality = QStringLiteral("kept");
    batch.newCameraName = QStringLiteral("untouched");
    batch::storeChannelSettings(kChannels, batch);

    discovery::BatchSettings::Stream second;
    second.videoCodec = QStringLiteral("MJPEG");
    second.width = 640;
    second.height = 480;
    second.frameRate = QStringLiteral("15");
    second.bitRate = QStringLiteral("1024");
    second.quality = QStringLiteral("7");
    second.rateMode = QStringLiteral("0");
    second.transport = QStringLiteral("2");
    second.audioEnable = QStringLiteral("0");
    second.audioCodec = QStringLiteral("AMR");
    EXPECT_EQ(batch.stream2, second);
    // Stream 1's answer lacks some keys: those fields stay.
    EXPECT_EQ(batch.stream1.videoCodec, QStringLiteral("H264"));
    EXPECT_EQ(batch.stream1.width, 1920);
    EXPECT_EQ(batch.stream1.frameRate, QStringLiteral("kept"));
    EXPECT_EQ(batch.stream1.quality, QStringLiteral("kept"));
    EXPECT_EQ(batch.stream1.audioEnable, QStringLiteral("1"));
    EXPECT_EQ(batch.newCameraName, QStringLiteral("untouched"));

    // Quality cases: 100 gives 10 and 9 gives 0. Empty or non-numeric text gives 0. The
    // overflowing 99999999999 gives 214748364, which is 2147483647 divided by ten.
    const std::pair<const char*, const char*> qualities[] = {
        {"100", "10"}, {"9", "0"}, {"", "0"}, {"abc", "0"}, {"99999999999", "214748364"}};
    for (const auto& [sent, stored] : qualities) {
        discovery::BatchSettings read;
        batch::storeChannelSettings(QByteArray("CH1.video.format.quality=") + sent + '\n', read);
        EXPECT_EQ(read.stream1.quality, QLatin1String(stored)) << sent;
    }
}
