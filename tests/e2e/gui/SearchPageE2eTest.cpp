// The search page as a user drives it against simulated cameras: Search lists the fleet,
// a row click and Next check the camera's login, the login dialog asks for the one the
// camera accepts, and the core asks for the network page (Professional mode). Runs
// offscreen in the PC namespace of a lab (adapter pc0 10.9.0.10/24 on "lan") with
// search-fleet.json, whose cameras refuse the default login and accept admin/admin.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "PageDriving.h"
#include "pages/LoginDialog.h"
#include "pages/SearchPage.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "ui/MessageBoxPopupPresenter.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The two cameras of the fleet that the search must list.
const QString kLobby = QStringLiteral("00:1A:2B:3C:6F:01");
const QString kGate = QStringLiteral("00:1A:2B:3C:6F:02");
constexpr int kListedWithinMs = 15000;

// Returns the first visible login dialog, or null; the answering timer polls it.
pages::LoginDialog* shownLoginDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<pages::LoginDialog*>(window);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The name has no counter, so a step saved twice overwrites its earlier picture.
void saveScreenshot(QWidget& window, const QString& step, const QString& page)
{
    const QString folder = QStringLiteral(SCREENSHOT_DIR "/pages");
    QDir().mkpath(folder);
    EXPECT_TRUE(
        window.grab().save(QStringLiteral("%1/search-e2e-%2-%3.png").arg(folder, step, page)));
}

class SearchPageE2eTest : public ::testing::Test
{
protected:
    // Runs after every member is built: the prompt is attached to the finished skin, and
    // Professional mode makes Next lead to the network page.
    SearchPageE2eTest()
    {
        m_login.attach(m_skin, m_session.texts(), m_fixture.popups);
        m_session.application().setWizardMode(app::WizardMode::Professional);
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](app::PageId page) { m_pages.append(page); });
    }
    // Stops the session's work, for at most five seconds, before the members are destroyed.
    ~SearchPageE2eTest() override { m_session.shutdown(std::chrono::seconds(5)); }

    // QApplication keeps a reference to argc, so it is a member declared before the application.
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    pages::LoginDialogPrompt m_login;
    app::WizardSession m_session{m_fixture.sessionSetup({.pcAdapters = true, .login = &m_login})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    QList<app::PageId> m_pages;
};

} // namespace

TEST_F(SearchPageE2eTest, SearchListsTheFleetAndNextAsksForTheLoginTheCameraAccepts)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    pages::SearchPage page(m_skin, m_session);
    page.show();
    ui::CMyListCtrl& list = page.cameraList();

    page.searchButton().click();
    QCoreApplication::processEvents();
    // qWaitFor processes events while it polls, for up to 15 seconds, until both cameras have
    // rows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list.findRow(kLobby) >= 0 && list.findRow(kGate) >= 0; }, kListedWithinMs));
    EXPECT_TRUE(page.searchButton().isEnabled());
    EXPECT_FALSE(page.nextButton().isEnabled()) << "no row is selected yet";
    saveScreenshot(page, QStringLiteral("listed"), QStringLiteral("search"));

    // The centre of the lobby row's column 1 is clicked, which selects that row and enables Next.
    const QRect row = list.visualRect(list.model()->index(list.findRow(kLobby), 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(page.nextButton().isEnabled());
    saveScreenshot(page, QStringLiteral("selected"), QStringLiteral("search"));

    // The camera refuses the default login: the dialog asks, the user gives the right one.
    int asked = 0;
    // The timer fires only while events are processed during Next's flow, so it answers the login
    // dialog that the flow shows.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        pages::LoginDialog* dialog = shownLoginDialog();
        if (dialog == nullptr)
            return;
        // One dialog is expected: a second one would mean the camera refused admin/admin too.
        ++asked;
        saveScreenshot(*dialog, QStringLiteral("refused"), QStringLiteral("login"));
        QTest::keyClicks(&dialog->userNameEdit(), QStringLiteral("admin"));
        QTest::keyClicks(&dialog->passwordEdit(), QStringLiteral("admin"));
        dialog->okButton().click();
    });
    answer.start(100);
    page.nextButton().click();
    QCoreApplication::processEvents();
    // Stopped once the flow is over, so no later dialog is answered.
    answer.stop();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_session.searchPage().lastOutcome(), app::SearchPageFlow::NextOutcome::PageShown);
    EXPECT_EQ(m_pages, QList<app::PageId>{app::PageId::Network});
    EXPECT_EQ(m_session.controller().selectedMac(), kLobby);
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
    const std::optional<discovery::CameraRecord> lobby = m_session.camera(kLobby);
    ASSERT_TRUE(lobby);
    // The session keeps the login the user typed as the camera's credentials.
    EXPECT_EQ(lobby->credentials.password.text(), QStringLiteral("admin"));
}
