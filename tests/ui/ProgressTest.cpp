// The progress bar's drawing and the two progress windows: the elapsed time of the text
// window and the spinner window that follows the waits.
#include "app/startup/ResourceLibrary.h"
#include "ui/BusyRing.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTextProgressCtrl.h"
#include "ui/CTextProgressPage.h"
#include "ui/MarqueeStrip.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {

// The plain-look colours of the done and remaining parts; the pixel counts below demand that every
// bar pixel is exactly one of them, with no blended edges.
const QColor kGold(0xD9, 0xA6, 0x00);
const QColor kTrack(0x22, 0x2C, 0x39);

// The loops run to bottom() and right() inclusive, because QRect's bottom and right are top +
// height - 1 and left + width - 1.
int countPixels(const QImage& picture, const QColor& colour, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// The skin is declared after the library it is built from, so the library exists first; the
// library is never bound, which gives the plain look.
class ProgressTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    app::ResourceLibrary m_noLibrary; // never bound: the plain look
    ui::SkinResources m_skin{m_noLibrary};
};

} // namespace

TEST_F(ProgressTest, HorizontalBarFillsTheDonePartFromTheLeft)
{
    struct Case
    {
        // goldColumns is how many of the bar's 200 columns should be gold; since the bar is 10
        // pixels high, the expected pixel count is that number times 10.
        int lower, upper, position, goldColumns;
    };
    // Position 25 of 0 to 100 fills a quarter of 200 columns, which is 50; -5 is held at 0 and 130
    // at the full 200; 100 of 50 to 150 is halfway, which is 100.
    const Case cases[] = {{0, 100, 25, 50}, {0, 100, 0, 0},     {0, 100, 100, 200},
                          {0, 100, -5, 0},  {0, 100, 130, 200}, {50, 150, 100, 100}};
    // One bar is reused across the cases, so each new range and position must fully repaint over
    // the last one.
    ui::CTextProgressCtrl bar;
    bar.resize(200, 10);
    for (const Case& c : cases) {
        bar.setRange(c.lower, c.upper);
        bar.setPosition(c.position);
        const QImage picture = bar.grab().toImage();
        EXPECT_EQ(countPixels(picture, kGold, picture.rect()), c.goldColumns * 10) << c.position;
        // Gold and track together always make 2000 pixels, the whole 200x10 bar, so nothing else
        // may be drawn while the text is off.
        EXPECT_EQ(countPixels(picture, kTrack, picture.rect()), (200 - c.goldColumns) * 10);
    }
}

TEST_F(ProgressTest, TextIsThePercentageUnlessTheBarHasItsOwn)
{
    ui::CTextProgressCtrl bar;
    bar.resize(200, 20);
    // 50 of 0 to 200 is a quarter, so the text reads "25%".
    bar.setRange(0, 200);
    bar.setPosition(50);
    EXPECT_EQ(bar.shownText(), QStringLiteral("25%"));
    const QImage plain = bar.grab().toImage();
    EXPECT_EQ(countPixels(plain, Qt::white, plain.rect()), 0);

    bar.setShowText(true);
    const QImage withText = bar.grab().toImage();
    // Columns 80 to 119 are the middle of the 200-pixel bar, and none of the left 60 columns may
    // hold white, so the text is centred rather than left-aligned.
    EXPECT_GT(countPixels(withText, Qt::white, QRect(80, 0, 40, 20)), 5);
    EXPECT_EQ(countPixels(withText, Qt::white, QRect(0, 0, 60, 20)), 0); // centred

    bar.setText(QStringLiteral("Uploading"));
    EXPECT_EQ(bar.shownText(), QStringLiteral("Uploading"));
    // An empty text falls back to the percentage instead of showing nothing.
    bar.setText(QString());
    EXPECT_EQ(bar.shownText(), QStringLiteral("25%"));
}

TEST_F(ProgressTest, VerticalBarFillsFromTheBottomAndEmptyRangeDrawsNothing)
{
    ui::CTextProgressCtrl bar;
    bar.resize(10, 100);
    bar.setOrientation(Qt::Vertical);
    bar.setShowText(true);
    // Left at its default range, position 25 fills 25 of the 100 rows, which are rows 75 to 99 at
    // the bottom: 25 rows x 10 columns = 250 gold pixels.
    bar.setPosition(25);
    QImage picture = bar.grab().toImage();
    EXPECT_EQ(countPixels(picture, kGold, QRect(0, 75, 10, 25)), 250);
    EXPECT_EQ(countPixels(picture, kGold, QRect(0, 0, 10, 75)), 0);
    EXPECT_EQ(countPixels(picture, Qt::white, picture.rect()), 0); // no text when upright

    // A range of 7 to 7 has no width to divide by, so there is no fraction, and neither the fill
    // nor the track is drawn.
    bar.setRange(7, 7);
    EXPECT_FALSE(bar.fraction().has_value());
    picture = bar.grab().toImage();
    EXPECT_EQ(countPixels(picture, kGold, picture.rect()), 0);
    EXPECT_EQ(countPixels(picture, kTrack, picture.rect()), 0);
}

TEST_F(ProgressTest, TextWindowCountsTheTimeSinceItAppeared)
{
    qint64 nowMs = 1'000'000;
    // The injected clock reads nowMs by reference, so the test moves time forward without real
    // waiting; only the page's own refresh still takes real time.
    ui::CTextProgressPage page(m_skin, nullptr, [&nowMs] { return nowMs; });
    EXPECT_EQ(page.size(), QSize(250, 65));
    page.setStatusText(QStringLiteral("Setting the IP address"));
    EXPECT_EQ(page.statusText(), QStringLiteral("Setting the IP address"));
    page.show();
    EXPECT_EQ(page.elapsedText(), QStringLiteral("00:00"));
    // Without the skin's strip a highlight sweeps across a plain track while shown.
    ASSERT_NE(page.marquee(), nullptr);
    EXPECT_TRUE(page.marquee()->isMoving());

    // 65,400 ms is 65 whole seconds, shown as 01:05; the 400 ms left over are dropped.
    nowMs += 65'400;
    EXPECT_TRUE(
        QTest::qWaitFor([&page] { return page.elapsedText() == QStringLiteral("01:05"); }, 2000));

    // Hidden, the time stands still; shown again, it counts from zero.
    page.hide();
    // Ten seconds pass on the clock and 700 ms in real time while the page is hidden, yet the text
    // must still read 01:05.
    nowMs += 10'000;
    QTest::qWait(700);
    EXPECT_EQ(page.elapsedText(), QStringLiteral("01:05"));
    EXPECT_FALSE(page.marquee()->isMoving());
    page.show();
    EXPECT_EQ(page.elapsedText(), QStringLiteral("00:00"));
    // Without the skin's strip a highlight sweeps across a plain track while shown.
    ASSERT_NE(page.marquee(), nullptr);
    EXPECT_TRUE(page.marquee()->isMoving());
}

TEST_F(ProgressTest, SpinnerWindowAppearsOverItsPageWithoutTakingTheFocus)
{
    QWidget pageWindow;
    pageWindow.setGeometry(100, 100, 720, 480);
    pageWindow.show();
    // The spinner is owned by the page window and starts hidden; it refuses focus, so the keyboard
    // stays on the page behind it.
    ui::CProgressBarPage spinner(m_skin, &pageWindow);
    EXPECT_TRUE(spinner.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(spinner.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(spinner.isVisible());

    spinner.setWaiting(true);
    EXPECT_TRUE(spinner.isVisible());
    // Without the skin's spinner a ring of dots turns instead.
    ASSERT_NE(spinner.busyRing(), nullptr);
    EXPECT_TRUE(spinner.busyRing()->isTurning());
    // Step 2 means the ring has turned twice on its own timer.
    EXPECT_TRUE(QTest::qWaitFor([&spinner] { return spinner.busyRing()->step() == 2; }, 2000));
    EXPECT_EQ(spinner.size(), QSize(360, 65));
    // The spinner's frame is centred over the page window's frame.
    EXPECT_EQ(spinner.frameGeometry().center(), pageWindow.frameGeometry().center());
    spinner.setWaiting(false);
    EXPECT_FALSE(spinner.isVisible());
    EXPECT_FALSE(spinner.busyRing()->isTurning());
}

// The waiting window names the step in one line (shortened where it does not fit, whole for
// assistive technology) and counts the time since the wait began: a new step keeps counting,
// a new wait starts from zero.
TEST_F(ProgressTest, WaitingWindowNamesTheStepAndCountsTheTimeOfTheWait)
{
    QWidget pageWindow;
    pageWindow.setGeometry(100, 100, 720, 480);
    pageWindow.show();
    qint64 nowMs = 5'000'000;
    ui::CProgressBarPage waiting(m_skin, &pageWindow, [&nowMs] { return nowMs; });
    // The window's accessible name is fixed, while its description carries the current step in
    // full.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&waiting);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Please wait"));

    struct Case
    {
        QString step;
        bool shownWhole;
    };
    const Case cases[] = {
        {QStringLiteral("Checking the login of Lobby..."), true},
        {QStringLiteral("Giving the camera 10.9.0.13..."), true},
        {QStringLiteral("Checking the login of The camera above the loading bay's north door..."),
         false},
    };
    // stepText always keeps the whole step; shownStepText is shortened only when the step does not
    // fit on one line, as with the long third case, and it is never shortened to nothing.
    for (const Case& c : cases) {
        waiting.setStepText(c.step);
        EXPECT_EQ(waiting.stepText(), c.step);
        EXPECT_EQ(waiting.shownStepText() == c.step, c.shownWhole) << c.step.toStdString();
        EXPECT_FALSE(waiting.shownStepText().isEmpty());
        EXPECT_EQ(accessible->text(QAccessible::Description), c.step);
    }

    waiting.setWaiting(true);
    EXPECT_EQ(waiting.elapsedText(), QStringLiteral("00:00"));
    // 12,400 ms after the wait began reads 00:12.
    nowMs += 12'400;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return waiting.elapsedText() == QStringLiteral("00:12"); }, 2000));
    // The next step of the same wait.
    waiting.setStepText(QStringLiteral("Waiting for the camera to come back..."));
    // Calling setWaiting(true) again during a wait keeps the start time, so 12.4 s plus 60 s gives
    // 72.4 s, shown as 01:12.
    waiting.setWaiting(true);
    nowMs += 60'000;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return waiting.elapsedText() == QStringLiteral("01:12"); }, 2000));
    waiting.setWaiting(false);
    EXPECT_FALSE(waiting.isVisible());
    // A wait that starts after setWaiting(false) counts from zero.
    waiting.setWaiting(true);
    EXPECT_EQ(waiting.elapsedText(), QStringLiteral("00:00"));
}
