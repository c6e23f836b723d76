/*
 * Checks the animation export of the skin resource library. Every listed GIF is a GIF89a stream
 * that Qt reads frame by frame at its logical size and that loops forever. Two animations have
 * fixed frame counts and total durations. Repeated calls return the same buffer. Unknown ids, or a
 * missing output pointer, return 0 without touching the outputs.
 */
#include "SetupLibraryFixture.h"
#include "SkinIds.h"

#include <QBuffer>
#include <QImageReader>

namespace {

using GifExportTest = SetupLibraryFixture;

struct GifPlayback
{
    int frames = 0;
    int totalDelayMs = 0;
    QSize frameSize;
    int loopCount = 0;
    bool readEveryFrame = true;
};

// Decodes every frame and adds up the delays. frameSize keeps the last frame's size, and
// readEveryFrame turns false at the first null frame.
GifPlayback play(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    GifPlayback playback;
    // QImageReader reports -1 for an animation that loops forever.
    playback.loopCount = reader.loopCount();
    const int count = reader.imageCount();
    for (int frame = 0; frame < count; ++frame) {
        const QImage image = reader.read();
        playback.readEveryFrame = playback.readEveryFrame && !image.isNull();
        playback.frameSize = image.size();
        playback.totalDelayMs += reader.nextImageDelay();
        ++playback.frames;
    }
    return playback;
}

TEST_F(GifExportTest, EveryAnimationIsALoopingGif89aOfItsSize)
{
    for (const SkinBitmap& expected : skinGifs) {
        SCOPED_TRACE(expected.id);
        const QByteArray bytes = gif(expected.id);
        ASSERT_TRUE(bytes.startsWith("GIF89a"));
        const GifPlayback playback = play(bytes);
        EXPECT_GT(playback.frames, 1);
        EXPECT_TRUE(playback.readEveryFrame);
        EXPECT_EQ(playback.frameSize, expected.logicalSize);
        EXPECT_EQ(playback.loopCount, -1) << "plays forever";
    }
}

TEST_F(GifExportTest, SpinnerTurnsOnceASecondAndTheStripSweepsInOneAndAHalf)
{
    struct Timing
    {
        unsigned int id;
        int frames;
        int totalMs;
    };
    for (const Timing& expected : {Timing{5049, 12, 1000}, Timing{10086, 18, 1500}}) {
        SCOPED_TRACE(expected.id);
        const GifPlayback playback = play(gif(expected.id));
        EXPECT_EQ(playback.frames, expected.frames);
        // The expected totals are 12 frames in about 1000 ms and 18 frames in about 1500 ms; each
        // total may be off by up to 30 ms.
        EXPECT_NEAR(playback.totalDelayMs, expected.totalMs, 30);
    }
}

TEST_F(GifExportTest, BytesStayPutAcrossCalls)
{
    const unsigned char* first = nullptr;
    const unsigned char* second = nullptr;
    unsigned int size = 0;
    ASSERT_NE(loadGif(5049, &first, &size), 0);
    ASSERT_NE(loadGif(5049, &second, &size), 0);
    // Two calls for one id return the same address, so the bytes belong to the library rather than
    // to each call.
    EXPECT_EQ(first, second);
}

TEST_F(GifExportTest, UnknownIdOrMissingOutputFailsAndLeavesTheOutputsAlone)
{
    // 10021 is a bitmap, not an animation.
    for (const unsigned int id : {0u, 10021u, 5048u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        const unsigned char* data = nullptr;
        // size starts at 7 so that a failure which wrote zero would be caught.
        unsigned int size = 7;
        EXPECT_EQ(loadGif(id, &data, &size), 0);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 7u);
    }
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    // A known id also fails when either output pointer is missing.
    EXPECT_EQ(loadGif(5049, nullptr, &size), 0);
    EXPECT_EQ(loadGif(5049, &data, nullptr), 0);
}

} // namespace
