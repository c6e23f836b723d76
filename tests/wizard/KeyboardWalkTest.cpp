// The window with the keyboard alone and as a screen reader sees it: the page set of the
// wizard's window, English texts, offscreen. Each page opens with the focus on its first
// field or else its primary button, never on the header; Tab walks its controls in reading
// order with the header's buttons last and wraps; every control shows the gold ring when it
// has the focus; Space acts, Enter and Escape do nothing, the arrows pick a camera; a flow
// keeps the focus off Exit; and no control of any visible window is nameless. The pages
// with their opening focus are saved as screenshots/keyboard/<page>.png, and after each
// Tab as <page>-tab<n>.png.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/StopRequest.h"
#include "camera/CameraRecord.h"
#include "pages/EnglishTexts.h"
#include "pages/LoginDialog.h"
#include "pages/SearchPage.h"
#include "support/CameraBuilder.h"
#include "support/RefusingCamera.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"
#include "ui/SkinResources.h"
#include "wizard/WizardPages.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

using app::PageId;

const QString kProgramFolder = QStringLiteral(PROGRAM_FOLDER);
const QString kScreenshotFolder = QStringLiteral(SCREENSHOT_DIR "/keyboard/");
constexpr quint16 kEnglishSystem = 0x0409;

// A page as the keyboard meets it: its Tab cycle by the names screen readers read, starting
// at the control that has the focus when the page shows. A group of radio buttons is one
// stop (the checked one; the arrows move in it), and a combo box is read by its value.
struct PageWalk
{
    PageId id;
    const char* name;
    std::vector<const char*> cycle;
};

// Printed by the test's name in messages.
void PrintTo(const PageWalk& walk, std::ostream* out)
{
    *out << walk.name;
}

const PageWalk kWalks[] = {
    {PageId::Welcome,
     "welcome",
     {"Start", "Minimise", "Exit", "English", "Skip the hardware Installation guide"}},
    {PageId::HardwareGuide1, "guide1", {"Next", "Minimise", "Exit", "Back"}},
    {PageId::HardwareGuide2, "guide2", {"Next", "Minimise", "Exit", "Back"}},
    {PageId::HardwareGuide3, "guide3", {"Next", "Minimise", "Exit", "Back"}},
    {PageId::SelectMode, "mode", {"Next", "Minimise", "Exit", "Simple Mode", "Back"}},
    // Next waits for a row.
    {PageId::Search, "search", {"Cameras found", "Search", "Back", "Minimise", "Exit"}},
    {PageId::Network, "network", {"Next", "Minimise", "Exit", "Keep the current settings", "Back"}},
    {PageId::StaticIp,
     "static-ip",
     {"IP Address", "Subnet Mask", "Gateway", "DNS 1", "DNS 2", "Back", "Next", "Minimise",
      "Exit"}},
    {PageId::ConnectionFailure, "connection-failure", {"Try again", "Minimise", "Exit", "Finish"}},
    // The recorder's button shows only where the recorder can take the camera.
    {PageId::Congratulation, "congratulation", {"Live View", "Back", "Minimise", "Exit"}},
    {PageId::InternetDiscovery,
     "internet-discovery",
     {"Domain name:", "Skip", "Back", "Next", "Minimise", "Exit"}},
    {PageId::MsnSetting,
     "msn",
     {"MSN account", "MSN password", "MSN friendly name", "Buddy 1 account", "Buddy 2 account",
      "Start MSN instantly.", "Skip", "Back", "Next", "Minimise", "Exit"}},
    {PageId::SelectBatch, "select-batch", {"Next", "Minimise", "Exit", "Configure Camera", "Back"}},
    // Without cameras Next waits for a search.
    {PageId::ExportCamera, "export", {"Search again", "Back", "Minimise", "Exit", "Cameras found"}},
    // Without a file Next waits for one: the file's button has the focus.
    {PageId::ImportCamera,
     "import",
     {"...", "Cameras in the file", "Back", "Minimise", "Exit", "Import File:"}},
    // Without a run neither the recorder nor a retry file is offered.
    {PageId::BatchResult, "batch-result", {"Finish", "Minimise", "Exit", "Results", "Save as..."}},
};

QString accessibleName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face == nullptr ? QString() : face->text(QAccessible::Name);
}

// The page's control that holds the keyboard focus: the focused widget, or the control it
// is part of (one box of an address field); the page itself when no control has it.
QWidget* controlOf(QWidget& page, QWidget* focused)
{
    while (focused != nullptr && focused->parentWidget() != nullptr &&
           focused->parentWidget() != &page)
        focused = focused->parentWidget();
    return focused;
}

QWidget* focusedControl(QWidget& page)
{
    return controlOf(page, QApplication::focusWidget());
}

QString nameOfFocus(QWidget& page, QWidget* focused)
{
    QWidget* control = controlOf(page, focused);
    if (control == nullptr)
        return QStringLiteral("(nothing)");
    return control == &page ? QStringLiteral("(the page)") : accessibleName(control);
}

QString focusedName(QWidget& page)
{
    return nameOfFocus(page, QApplication::focusWidget());
}

// Where the page keeps the focus for when it is the active window again: the waiting
// window of a flow may have been activated over it by the offscreen platform.
QString keptFocusName(QWidget& page)
{
    return nameOfFocus(page, page.focusWidget());
}

bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ColumnHeader:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Controls under face, shown or not, that a screen reader would announce without a name:
// "role of its class" for each.
void collectNameless(QAccessibleInterface* face, QStringList& nameless)
{
    if (face == nullptr || !face->isValid())
        return;
    if (isControlRole(face->role()) && face->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* object = face->object();
        nameless.append(QStringLiteral("role %1 of %2")
                            .arg(int(face->role()))
                            .arg(object == nullptr
                                     ? QStringLiteral("?")
                                     : QString::fromLatin1(object->metaObject()->className())));
    }
    for (int index = 0; index < face->childCount(); ++index)
        collectNameless(face->child(index), nameless);
}

// Every visible top-level window of the screen, walked through its accessible tree.
QStringList namelessControlsOnScreen()
{
    QStringList nameless;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            collectNameless(QAccessible::queryAccessibleInterface(window), nameless);
    }
    return nameless;
}

QStringList visibleWindowTitles()
{
    QStringList titles;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            titles.append(window->windowTitle());
    }
    return titles;
}

QImage controlPicture(QWidget& page, QWidget& control)
{
    const QRect area(control.mapTo(&page, QPoint()), control.size());
    return page.grab(area).toImage();
}

discovery::CameraRecord listedCamera(const char* mac, const char* ip, const QByteArray& name,
                                     quint16 httpPort)
{
    return testing_support::CameraBuilder::listed(mac, name)
        .foundBy(discovery::CameraRecord::kByUpnp)
        .ip(ip)
        .http(httpPort);
}

class KeyboardWindowTest : public ::testing::Test
{
protected:
    KeyboardWindowTest()
    {
        wizard::addWizardPages(m_host, m_skin, m_session);
        QDir().mkpath(kScreenshotFolder);
    }
    ~KeyboardWindowTest() override { base::clearStopRequest(); }

    // The page as the session's page switching shows it, in front and active.
    ui::SkinnedWindow& show(PageId id)
    {
        m_session.controller().ShowPage(id);
        ui::SkinnedWindow& page = *m_host.page(id);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        return page;
    }

    // A key on the focused control; a button's handler, queued by its press, runs before
    // this returns.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    app::WizardSession m_session{m_fixture.sessionSetup(
        {.environment =
             app::ApplicationState::Environment{.programFolder = kProgramFolder,
                                                .systemLanguageId = kEnglishSystem,
                                                .productVersion = QStringLiteral("v1.2.3.4")}})};
    app::ResourceLibrary m_library;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_library)};
    ui::PageHost m_host{m_session};
};

class PageWalkTest : public KeyboardWindowTest, public ::testing::WithParamInterface<PageWalk>
{
};

// The focus when the page shows, then Tab round the page and back, and Shift+Tab the
// other way; each control shows the ring while it has the focus.
TEST_P(PageWalkTest, OpensOnItsFirstFieldOrPrimaryButtonAndTabWalksItInReadingOrder)
{
    const PageWalk& walk = GetParam();
    ui::SkinnedWindow& page = show(walk.id);
    QStringList expected;
    for (const char* name : walk.cycle)
        expected.append(QString::fromUtf8(name));
    ASSERT_EQ(focusedName(page), expected.front());
    EXPECT_TRUE(page.grab().save(kScreenshotFolder + QString::fromLatin1(walk.name) +
                                 QStringLiteral(".png")));

    QStringList forward;
    QStringList withoutRing;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        QWidget* control = focusedControl(page);
        const QImage focused = controlPicture(page, *control);
        press(Qt::Key_Tab);
        forward.append(focusedName(page));
        EXPECT_TRUE(page.grab().save(
            kScreenshotFolder +
            QStringLiteral("%1-tab%2.png").arg(QString::fromLatin1(walk.name)).arg(step + 1)));
        if (controlPicture(page, *control) == focused)
            withoutRing.append(accessibleName(control));
    }
    QStringList expectedForward = expected.mid(1);
    expectedForward.append(expected.front());
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(withoutRing, QStringList()) << "the focus does not show on these";

    QStringList backward;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.append(focusedName(page));
    }
    QStringList expectedBackward(expected.rbegin(), expected.rend());
    EXPECT_EQ(backward, expectedBackward);
}

// The whole screen while the page shows: the page alone, and no control of it (shown or
// hidden) that a screen reader would announce without a name.
TEST_P(PageWalkTest, EveryControlOnTheScreenHasAName)
{
    ui::SkinnedWindow& page = show(GetParam().id);
    EXPECT_EQ(visibleWindowTitles(), QStringList{page.windowTitle()});
    EXPECT_EQ(namelessControlsOnScreen(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageWalkTest, ::testing::ValuesIn(kWalks), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The login dialog that a camera's refusal opens over a page.
TEST_F(KeyboardWindowTest, TheLoginDialogHasNoNamelessControl)
{
    pages::LoginDialog login(m_skin, m_session.texts(), m_fixture.popups);
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    QStringList nameless;
    collectNameless(QAccessible::queryAccessibleInterface(&login), nameless);
    EXPECT_EQ(nameless, QStringList());
}

// From the welcome page to the mode page with Space alone, Enter and Escape doing nothing;
// the arrows choose a mode; on the search page the arrows pick a camera in the list and
// Space on Back leaves the page.
TEST_F(KeyboardWindowTest, SpaceGoesOnEnterAndEscapeDoNothingAndArrowsPickACamera)
{
    ui::SkinnedWindow& welcome = show(PageId::Welcome);
    ASSERT_EQ(focusedName(welcome), u"Start");
    const struct
    {
        PageId from;
        PageId to;
    } steps[] = {{PageId::Welcome, PageId::HardwareGuide1},
                 {PageId::HardwareGuide1, PageId::HardwareGuide2},
                 {PageId::HardwareGuide2, PageId::HardwareGuide3},
                 {PageId::HardwareGuide3, PageId::SelectMode}};
    for (const auto& step : steps) {
        ASSERT_EQ(m_host.currentPage(), step.from);
        for (const Qt::Key ignored : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            press(ignored);
        EXPECT_EQ(m_host.currentPage(), step.from) << "Enter or Escape acted";
        press(Qt::Key_Space);
        ASSERT_EQ(m_host.currentPage(), step.to);
        ui::SkinnedWindow& shown = *m_host.page(step.to);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        EXPECT_EQ(focusedName(shown), u"Next") << int(step.to);
    }

    auto& mode = *m_host.page(PageId::SelectMode);
    for (int step = 0; step < 3; ++step)
        press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(mode), u"Simple Mode");
    press(Qt::Key_Down);
    EXPECT_EQ(focusedName(mode), u"Professional Mode");
    EXPECT_EQ(m_session.selectModePage().shownChoice(), app::WizardMode::Simple)
        << "nothing is decided before Next";
    auto* professional = qobject_cast<QAbstractButton*>(focusedControl(mode));
    ASSERT_NE(professional, nullptr);
    EXPECT_TRUE(professional->isChecked());

    m_session.controller().cameras().insertOrUpdate(
        listedCamera("00:11:22:33:44:0A", "192.168.1.10", "Lobby", 80));
    m_session.controller().cameras().insertOrUpdate(
        listedCamera("00:11:22:33:44:0B", "192.168.1.11", "Gate", 80));
    auto& search = static_cast<pages::SearchPage&>(show(PageId::Search));
    ASSERT_EQ(focusedName(search), u"Cameras found");
    EXPECT_TRUE(search.selectedMac().isEmpty());
    press(Qt::Key_Down);
    const QString second = search.selectedMac();
    press(Qt::Key_Up);
    const QString first = search.selectedMac();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(m_session.controller().selectedMac(), first);
    EXPECT_TRUE(search.nextButton().isEnabled());
    EXPECT_TRUE(search.grab().save(kScreenshotFolder + QStringLiteral("search-row-picked.png")));

    for (const char* expected : {"Search", "Back", "Next"}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(search), QString::fromLatin1(expected));
    }
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(search), u"Back");
    press(Qt::Key_Space);
    EXPECT_EQ(m_host.currentPage(), PageId::SelectMode);
}

// Space on the congratulation page's Live View opens the camera's web page.
TEST_F(KeyboardWindowTest, SpaceOnLiveViewOpensTheCamerasPage)
{
    m_session.controller().cameras().insertOrUpdate(
        listedCamera("00:11:22:33:44:0A", "192.168.1.10", "Lobby", 8080));
    m_session.controller().selectCamera(QStringLiteral("00:11:22:33:44:0A"));
    ui::SkinnedWindow& page = show(PageId::Congratulation);
    ASSERT_EQ(focusedName(page), u"Live View");
    press(Qt::Key_Space);
    ASSERT_EQ(m_fixture.urls.opened.size(), 1);
    EXPECT_TRUE(m_fixture.urls.opened.front().toString().contains(u"192.168.1.10:8080"));
}

// Next on a camera whose web server refuses: while the check runs the page's controls rest
// and the focus with them, not on Exit; afterwards Next has it again.
TEST_F(KeyboardWindowTest, DuringAFlowTheFocusStaysOffTheHeaderAndComesBackAfterwards)
{
    m_session.application().setWizardMode(app::WizardMode::Professional);
    testing_support::RefusingCamera refusing;
    m_session.controller().cameras().insertOrUpdate(
        listedCamera("00:11:22:33:44:0A", "127.0.0.1", "Lobby", refusing.port()));
    auto& search = static_cast<pages::SearchPage&>(show(PageId::Search));
    press(Qt::Key_Space); // picks the row the list stands on
    ASSERT_FALSE(search.selectedMac().isEmpty());
    for (int step = 0; step < 3; ++step)
        press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(search), u"Next");

    bool sawBusy = false;
    QString focusDuringFlow;
    QTimer::singleShot(20, &search, [&] {
        sawBusy = m_session.isBusy();
        focusDuringFlow = keptFocusName(search);
    });
    press(Qt::Key_Space);

    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(focusDuringFlow, u"(the page)");
    EXPECT_FALSE(m_session.isBusy());
    EXPECT_EQ(m_host.currentPage(), PageId::Search);
    EXPECT_EQ(m_fixture.popups.shown.size(), 1) << "the refusal is told";
    EXPECT_EQ(keptFocusName(search), u"Next");
}

// A page the flow shows while it still runs: nothing of it has the focus until its
// controls are free again, then its opening control has it.
TEST_F(KeyboardWindowTest, APageShownDuringAFlowTakesTheFocusOnceTheFlowEnds)
{
    m_session.application().setWizardMode(app::WizardMode::Professional);
    testing_support::RefusingCamera refusing;
    m_session.controller().cameras().insertOrUpdate(
        listedCamera("00:11:22:33:44:0A", "127.0.0.1", "Lobby", refusing.port()));
    auto& search = static_cast<pages::SearchPage&>(show(PageId::Search));
    press(Qt::Key_Space); // picks the row the list stands on
    ASSERT_FALSE(search.selectedMac().isEmpty());

    ui::SkinnedWindow& staticIp = *m_host.page(PageId::StaticIp);
    bool sawBusy = false;
    QString focusDuringFlow;
    QTimer::singleShot(20, &search, [&] {
        sawBusy = m_session.isBusy();
        m_session.controller().ShowPage(PageId::StaticIp);
        focusDuringFlow = keptFocusName(staticIp);
    });
    search.nextButton().click();
    QCoreApplication::processEvents();

    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(focusDuringFlow, u"(the page)");
    ASSERT_FALSE(m_session.isBusy());
    ASSERT_EQ(m_host.currentPage(), PageId::StaticIp);
    EXPECT_EQ(keptFocusName(staticIp), u"IP Address");
}

} // namespace
