// The picture player: the delay rule, a GIF's frames played on the user-interface
// thread, stills without a timer, the background colour and bytes that hold no picture.
#include "ui/CPictureEx.h"
#include "ui/GifFrames.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace {

// Reads a fixture from TEST_DATA_DIR and returns an empty array when the file cannot be opened, so
// a missing fixture makes the later load or frame-count checks fail.
QByteArray testGif(const char* name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Renders the widget as it is now painted and samples the middle pixel; for the 16x8 picture
// widget that is pixel (8, 4).
QColor centreColour(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// m_argc comes before m_application because QApplication keeps a reference to argc, which must
// outlive it; the application comes before m_picture because widgets need an application to exist
// first.
class PictureTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    ui::CPictureEx m_picture;
};

} // namespace

// Delays of 0 to 4 hundredths play as 100 ms, and from 5 upwards a hundredth is 10 ms: 5 gives 50,
// 10 gives 100 and 50 gives 500.
TEST(PlayedDelayTest, ShortDelaysPlayAsATenthOfASecond)
{
    const std::pair<int, int> cases[] = {{0, 100}, {3, 100},  {4, 100},
                                         {5, 50},  {10, 100}, {50, 500}};
    for (const auto& [hundredths, milliseconds] : cases)
        EXPECT_EQ(ui::playedDelayMs(hundredths), milliseconds) << hundredths;
}

TEST_F(PictureTest, GifFramesCarryTheirPlayedDelays)
{
    const QList<ui::PictureFrame> frames = ui::decodePictureFrames(testGif("three_frames.gif"));
    ASSERT_EQ(frames.size(), 3);
    // 5, 3 and 10 hundredths: the 3 is too short and plays as 100 ms.
    EXPECT_EQ(frames[0].delayMs, 50);
    EXPECT_EQ(frames[1].delayMs, 100);
    // The 10 hundredths of the third frame also give 100 ms, but by the ordinary rule (10 x 10),
    // not as a short delay.
    EXPECT_EQ(frames[2].delayMs, 100);
    EXPECT_EQ(frames[1].image.pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(PictureTest, AnimationShowsFrameAfterFrameAndStartsAgain)
{
    m_picture.resize(16, 8);
    ASSERT_TRUE(m_picture.load(testGif("three_frames.gif")));
    m_picture.show();
    QElapsedTimer clock;
    clock.start();
    // The clock starts before draw, so the elapsed time measured at the first change covers the
    // whole first delay.
    m_picture.draw();
    EXPECT_TRUE(m_picture.isAnimating());
    EXPECT_EQ(centreColour(m_picture), QColor(Qt::red));

    // qWaitFor runs the event loop, which lets the player's timer on this thread advance the
    // frame; each step gets up to 2 s.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_picture.currentFrame() == 1; }, 2000));
    // 45 rather than 50 leaves room for timer granularity.
    EXPECT_GE(clock.elapsed(), 45); // not before the first frame's 50 ms
    EXPECT_EQ(centreColour(m_picture), QColor(Qt::green));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_picture.currentFrame() == 2; }, 2000));
    EXPECT_EQ(centreColour(m_picture), QColor(Qt::blue));
    // Reaching frame 0 again after frame 2 shows that the animation loops.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_picture.currentFrame() == 0; }, 2000));

    m_picture.stop();
    EXPECT_FALSE(m_picture.isAnimating());
    const int stoppedAt = m_picture.currentFrame();
    // 250 ms is more than twice the longest played delay of 100 ms, so a timer still running would
    // have moved the frame.
    QTest::qWait(250);
    EXPECT_EQ(m_picture.currentFrame(), stoppedAt);
}

TEST_F(PictureTest, SingleFrameStaysStillScaledWithItsAspectOverTheBackground)
{
    m_picture.resize(16, 16);
    ASSERT_TRUE(m_picture.load(testGif("one_frame.gif")));
    m_picture.show();
    m_picture.draw();
    EXPECT_FALSE(m_picture.isAnimating());
    // The 8x4 frame fills 16x8 in the middle; the GIF's background above and below.
    const QImage picture = m_picture.grab().toImage();
    // The 8x4 frame scaled by 2 covers rows 4 to 11, so row 8 lands in the picture and rows 1 and
    // 14 land in the background bands.
    EXPECT_EQ(picture.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(8, 1), QColor(0x40, 0x50, 0x60));
    EXPECT_EQ(picture.pixelColor(8, 14), QColor(0x40, 0x50, 0x60));
}

TEST_F(PictureTest, OtherImageFormatsLoadAsOneStill)
{
    // The PNG is encoded in memory, so this case needs no fixture file.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));

    ASSERT_TRUE(m_picture.load(png));
    m_picture.draw();
    EXPECT_EQ(m_picture.frameCount(), 1);
    EXPECT_FALSE(m_picture.isAnimating());
}

TEST_F(PictureTest, BytesWithoutAPictureFailAndShowNothing)
{
    const QByteArray gif = testGif("three_frames.gif");
    // A good GIF is loaded and started first, so each failed load below must also drop the earlier
    // frames and stop the animation.
    ASSERT_TRUE(m_picture.load(gif));
    m_picture.draw();
    // The cases are empty bytes, plain text, a bare GIF signature, a GIF cut after 40 bytes, and a
    // signature followed by 300 bytes of 0xFF.
    const QByteArray broken[] = {QByteArray(), QByteArrayLiteral("not a picture"),
                                 QByteArrayLiteral("GIF89a"), gif.left(40),
                                 QByteArrayLiteral("GIF89a") + QByteArray(300, '\xff')};
    for (const QByteArray& bytes : broken) {
        EXPECT_FALSE(m_picture.load(bytes)) << bytes.toHex().toStdString();
        m_picture.draw();
        EXPECT_EQ(m_picture.frameCount(), 0);
        EXPECT_FALSE(m_picture.isAnimating());
        // This grabs a widget that has no frames, so painting with nothing loaded is exercised
        // too.
        m_picture.grab(); // drawing nothing must not fail either
    }
}

TEST(GifBackgroundTest, ComesFromTheGlobalTableWithinItsBounds)
{
    const QByteArray gif = testGif("three_frames.gif");
    EXPECT_EQ(ui::gifBackgroundColour(gif), QColor(0x40, 0x50, 0x60));

    QByteArray outsideTable = gif;
    // Byte 11 of a GIF is the background colour index; with 4 entries the valid indices are 0 to
    // 3, so 4 is one past the end.
    outsideTable[11] = 4; // the table holds 4 entries
    QByteArray noTable = gif;
    // Clearing bit 7 of byte 10, the packed field of the logical screen descriptor, removes the
    // global colour table flag.
    noTable[10] = char(gif[10] & 0x7F);
    // The 13-byte header plus a 4-entry table of 3 bytes each ends at byte 25, so left(24) cuts
    // the table short and left(12) cuts the descriptor itself.
    const QByteArray cases[] = {outsideTable, noTable, gif.left(24), gif.left(12),
                                QByteArrayLiteral("PNG...........")};
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(ui::gifBackgroundColour(bytes).has_value()) << bytes.toHex().toStdString();
}
