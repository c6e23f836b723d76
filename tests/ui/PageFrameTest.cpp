// The page frame and host: rounded borderless pages, the plain look without the skin
// library, keys that must not leave a page, dragging, page switching and the exit path.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/PumpMessages.h"
#include "base/StopRequest.h"
#include "support/SessionFixture.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

class PageFrameTest : public ::testing::Test
{
protected:
    // Clears the stop request after each test so one raised here, for example by closing a page,
    // is not still set for the next test.
    ~PageFrameTest() override { base::clearStopRequest(); }

    std::unique_ptr<ui::SkinnedWindow> makePage()
    {
        // Every test page is 720 x 480 in the plain look, since m_skin has no library.
        return std::make_unique<ui::SkinnedWindow>(m_skin, QSize(720, 480), 40, 10027);
    }

    void sendMouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
    {
        // The global position is mapped from the widget, so a drag computed from global positions
        // matches the local offsets sent.
        QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    int m_argc = 0;
    // Declared before every widget member so it is built first and destroyed last.
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    // Built from the fixture's setup. PageHost tests drive pages through it.
    app::WizardSession m_session{m_fixture.sessionSetup()};
    app::ResourceLibrary m_noLibrary; // never bound: the plain look
    ui::SkinResources m_skin{m_noLibrary};
};

} // namespace

TEST_F(PageFrameTest, WithoutSkinLibraryPageIsRoundedAndDrawnInThePlainLook)
{
    auto page = makePage();
    page->show();
    EXPECT_FALSE(page->hasSkinBackground());
    const QImage picture = page->grab().toImage();
    // Dark page colours from top to bottom: never blank, never white.
    EXPECT_EQ(picture.pixelColor(360, 2).rgb(), QColor(0x12, 0x18, 0x21).rgb());
    EXPECT_EQ(picture.pixelColor(360, 478).value(), QColor(0x1C, 0x25, 0x32).value());
    // Both corners lie outside the mask, so the page is rounded. Point (20, 0) on the top edge is
    // inside, which bounds the rounding.
    EXPECT_FALSE(page->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(page->mask().contains(QPoint(719, 479)));
    EXPECT_TRUE(page->mask().contains(QPoint(20, 0)));
    EXPECT_TRUE(page->mask().contains(QPoint(360, 240)));
}

TEST_F(PageFrameTest, WithTheSkinLibraryBitmapsComeAtTheRequestedScale)
{
    app::ResourceLibrary library;
    // The library directory comes from the build. bind returns 1 on success.
    ASSERT_EQ(library.bind(QStringLiteral(SKIN_LIBRARY_DIR)), 1);
    const ui::SkinResources skin(library);
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap background = skin.bitmap(10021, ratio);
        // The bitmap is scaled to the requested ratio in pixels and carries that ratio, so it
        // keeps its 720 x 480 logical size.
        EXPECT_EQ(background.size(), QSize(720, 480) * ratio);
        EXPECT_EQ(background.devicePixelRatio(), ratio);
    }
    // An unknown id gives a null pixmap.
    EXPECT_TRUE(skin.bitmap(4242).isNull());
    // "GIF89a" is the standard GIF signature, so the raw GIF bytes are returned.
    EXPECT_TRUE(skin.gif(5049).startsWith("GIF89a"));

    ui::SkinnedWindow page(skin, QSize(720, 480), 40, 10027);
    page.show();
    EXPECT_TRUE(page.hasSkinBackground());
}

TEST_F(PageFrameTest, EnterEscapeAndDesktopCloseDoNotLeaveThePage)
{
    auto page = makePage();
    int closeRequests = 0;
    QObject::connect(page.get(), &ui::SkinnedWindow::closeRequested,
                     [&closeRequests] { ++closeRequests; });
    page->show();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(page.get(), key);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(closeRequests, 0);

    // A close is turned into closeRequested. The page itself stays visible.
    page->close(); // what a window manager's close button does
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(closeRequests, 1);
}

TEST_F(PageFrameTest, PressOnTheFreeAreaDragsTheWindow)
{
    auto page = makePage();
    page->move(100, 100);
    page->show();
    const QPoint start = page->pos();
    // (300, 20) is free area. Moving by (50, 40) with the button held moves the window by the same
    // amount.
    sendMouse(*page, QEvent::MouseButtonPress, QPoint(300, 20), Qt::LeftButton);
    sendMouse(*page, QEvent::MouseMove, QPoint(350, 60), Qt::LeftButton);
    sendMouse(*page, QEvent::MouseButtonRelease, QPoint(350, 60), Qt::NoButton);
    EXPECT_EQ(page->pos(), start + QPoint(50, 40));
    // Moves without the button held do nothing.
    sendMouse(*page, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(page->pos(), start + QPoint(50, 40));
}

TEST_F(PageFrameTest, RequestedPageShowsWhereThePreviousWasAndHidesTheOthers)
{
    ui::PageHost host(m_session);
    host.addPage(app::PageId::Welcome, makePage());
    host.addPage(app::PageId::SelectMode, makePage());
    host.addPage(app::PageId::Search, makePage());
    host.showPage(app::PageId::Welcome);
    ui::SkinnedWindow* welcome = host.page(app::PageId::Welcome);
    EXPECT_TRUE(welcome->isVisible());
    welcome->move(140, 90); // the user dragged it

    // Emitting the session's signal directly is enough to make the host switch pages.
    Q_EMIT m_session.pageRequested(app::PageId::Search);
    EXPECT_EQ(host.currentPage(), app::PageId::Search);
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_FALSE(host.page(app::PageId::SelectMode)->isVisible());
    EXPECT_TRUE(host.page(app::PageId::Search)->isVisible());
    // The new page takes the dragged position of the page it replaces.
    EXPECT_EQ(host.page(app::PageId::Search)->pos(), QPoint(140, 90));
}

// Closing any page, even while a flow waits in a nested event loop, ends the program
// with 1.
TEST_F(PageFrameTest, ClosingAPageEndsTheProgramWithStatusOne)
{
    ui::PageHost host(m_session);
    host.addPage(app::PageId::Welcome, makePage());
    host.addPage(app::PageId::Search, makePage());
    host.showPage(app::PageId::Search);
    bool waitReturned = false;
    // The zero timer starts a nested pump that would run for a minute. Closing must unwind it for
    // waitReturned to become true.
    QTimer::singleShot(0, &m_session, [&] {
        base::PumpMessages(60000); // as a flow waits for a camera
        waitReturned = true;
    });
    // Tied to m_session, so neither timer fires if the session is destroyed first.
    QTimer::singleShot(300, &m_session, [&] { host.page(app::PageId::Search)->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing fails to end the program, the watchdog exits with 99, so the test fails instead
    // of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);

    EXPECT_EQ(QCoreApplication::exec(), ui::PageHost::kExitStatus);
    EXPECT_TRUE(waitReturned);
    EXPECT_TRUE(m_session.isExiting());
    EXPECT_FALSE(host.page(app::PageId::Search)->isVisible());
    // The session must finish shutting down within five seconds once exiting.
    EXPECT_TRUE(m_session.shutdown(std::chrono::seconds(5)));
}
