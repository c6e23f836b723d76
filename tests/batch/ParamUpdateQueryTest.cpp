/*
 * Checks the builders that turn a camera's parameter answer (lines of "key=value") and a stream's
 * batch settings into an "action=update" query, plus the function that reads a stream description
 * from such an answer. stream() fixes frame rate 25, bit rate 2048, audio on and AMR, so only
 * codec and size vary between cases. Each table row pairs an answer and a setting with the exact
 * expected query, and for video also with the size written back.
 */
#include "batch/ParamUpdateQuery.h"

#include <gtest/gtest.h>

namespace {

discovery::BatchSettings::Stream stream(const char* codec, int width, int height)
{
    discovery::BatchSettings::Stream s;
    s.videoCodec = QString::fromLatin1(codec);
    s.width = width;
    s.height = height;
    s.frameRate = QStringLiteral("25");
    s.bitRate = QStringLiteral("2048");
    s.audioEnable = QStringLiteral("1");
    s.audioCodec = QStringLiteral("AMR");
    return s;
}

// Two codecs and a three-item resolution list, so each item has a clear position to replace.
const QByteArray kImage = "root.Properties.Image.Format=H264,MJPEG\n"
                          "root.Image.I0.Appearance.Resolution=1080p,720p,d1\n";

} // namespace

TEST(ParamUpdateQueryTest, VideoQueryNamesTheSizeInTheCodecsItem)
{
    const struct
    {
        const char* name;
        QByteArray answer;
        discovery::BatchSettings::Stream given;
        const char* query;
        int width, height; // written back
    } cases[] = {
        {"H264 takes item 1", kImage, stream("H264", 800, 600),
         "action=update&root.Properties.Image.Format=H264,MJPEG"
         "&root.Image.I0.Appearance.Resolution=1080p,svga,d1"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.H264=25",
         800, 600},
        {"MJPEG takes item 0", kImage, stream("MJPEG", 640, 480),
         "action=update&root.Properties.Image.Format=H264,MJPEG"
         "&root.Image.I0.Appearance.Resolution=vga,720p,d1"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.Mjpeg=25",
         640, 480},
        {"an unnamed size is snapped", kImage, stream("H264", 1000, 700),
         "action=update&root.Properties.Image.Format=H264,MJPEG"
         "&root.Image.I0.Appearance.Resolution=1080p,xga,d1"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.H264=25",
         1024, 768},
        {"a missing codec is added, whatever the list's case",
         "root.Properties.Image.Format=mjpeg,h264\n", stream("MPEG4", 800, 600),
         "action=update&root.Properties.Image.Format=mjpeg,h264,MPEG4"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.Mjpeg=25",
         800, 600},
        {"a listed one in another case is not", "root.Properties.Image.Format=mjpeg,h264\n",
         stream("H264", 1, 1),
         "action=update&root.Properties.Image.Format=mjpeg,h264"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.H264=25",
         1, 1},
        {"a one-item list gets item 1 added", "root.Image.I0.Appearance.Resolution=cif\n",
         stream("H264", 1280, 720),
         "action=update&root.Image.I0.Appearance.Resolution=cif,720p"
         "&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.H264=25",
         1280, 720},
        {"nothing listed", "# Error: Error -1 getting param\n", stream("", 5000, 5000),
         "action=update&root.Image.I0.Appearance.H264Bitrate=2048&root.Framerate.Mjpeg=25", 5000,
         5000},
    };
    // The bit rate key is H264Bitrate in every case, whatever the codec.
    for (const auto& [name, answer, given, query, width, height] : cases) {
        discovery::BatchSettings::Stream s = given;
        EXPECT_EQ(batch::paramVideoUpdateQuery(answer, s), QString::fromLatin1(query)) << name;
        EXPECT_EQ(s.width, width) << name;
        EXPECT_EQ(s.height, height) << name;
    }
}

TEST(ParamUpdateQueryTest, AudioQuery)
{
    discovery::BatchSettings::Stream s = stream("H264", 0, 0);
    const QByteArray answer = "root.Properties.Audio.Audio=no\nroot.Properties.Audio.Format=G711\n";
    // Audio "1" gives Audio=yes, and AMR is appended to the G711 list.
    EXPECT_EQ(batch::paramAudioUpdateQuery(answer, s),
              QStringLiteral("action=update&root.Properties.Audio.Audio=yes"
                             "&root.Properties.Audio.Format=G711,AMR"));
    s.audioEnable = QStringLiteral("0");
    s.audioCodec = QStringLiteral("g711");
    // "g711" matches "G711" whatever the case, so the list is left as the camera gave it.
    EXPECT_EQ(batch::paramAudioUpdateQuery(answer, s),
              QStringLiteral("action=update&root.Properties.Audio.Audio=no"
                             "&root.Properties.Audio.Format=G711"));
    s.audioCodec.clear();
    EXPECT_EQ(batch::paramAudioUpdateQuery(answer, s),
              QStringLiteral("action=update&root.Properties.Audio.Audio=no"
                             "&root.Properties.Audio.Format=G711"));
    // Without a Format line only "action=update" is returned, even though the answer has an Audio
    // line.
    EXPECT_EQ(batch::paramAudioUpdateQuery("root.Properties.Audio.Audio=no\n", s),
              QStringLiteral("action=update"));
}

TEST(ParamUpdateQueryTest, StreamDescriptionAfterTheChanges)
{
    const struct
    {
        QByteArray answer;
        discovery::StreamDescription description;
    } cases[] = {
        {"root.Image.I0.Appearance.Resolution=svga,720p\nroot.Properties.Audio.Format=AAC,G711\n",
         {QStringLiteral("Stream 1"), QStringLiteral("MJPEG"), QStringLiteral("AAC"),
          QStringLiteral("800"), QStringLiteral("600")}},
        {"root.Image.I0.Appearance.Resolution=disable,cif\n",
         {QStringLiteral("Stream 1"), QStringLiteral("H264"), QString(), QStringLiteral("352"),
          QStringLiteral("240")}},
        {"root.Image.I0.Appearance.Resolution=disable\n",
         {QStringLiteral("Stream 1"), QStringLiteral("H264"), QString(), QStringLiteral("1920"),
          QStringLiteral("1080")}},
        {"",
         {QStringLiteral("Stream 1"), QStringLiteral("MJPEG"), QString(), QStringLiteral("1920"),
          QStringLiteral("1080")}},
    };
    for (const auto& [answer, description] : cases)
        EXPECT_EQ(batch::paramStreamDescription(answer), description) << answer.toStdString();
}
