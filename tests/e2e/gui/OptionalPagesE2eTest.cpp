// The internet discovery and MSN pages as a user drives them after a Professional-mode
// configuration that keeps the camera's addressing: typing, the marks, Next, Skip, and
// what each camera answers. Runs offscreen in the PC namespace of a lab (adapter pc0
// 10.9.0.10/24 on "lan") with optional-fleet.json; what the cameras took is read from
// their state, what was sent from their request log.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "PageDriving.h"
#include "pages/CongratulationPage.h"
#include "pages/InternetDiscoveryPage.h"
#include "pages/MsnSettingPage.h"
#include "support/CamsimOutput.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTransparentCheckBox.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"
#include "ui/ValidityMark.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using app::PageId;

constexpr int kListedWithinMs = 15000;
const QString kName = QStringLiteral("Front-Door");

void saveScreenshot(QWidget& window, const char* test, const char* step)
{
    // Each run writes its PNG files into a "pages" folder under SCREENSHOT_DIR, and mkpath creates
    // that folder on the first call. The file name joins the test, the step and a page label, so
    // screenshots from different tests and steps never overwrite each other.
    const QString folder = QStringLiteral(SCREENSHOT_DIR "/pages");
    QDir().mkpath(folder);
    // The two known pages get fixed labels. Any other window is labelled with the last part of its
    // class name after the final colon, in lower case, so "ui::CProgressBarPage" gives
    // "cprogressbarpage".
    const QString page =
        qobject_cast<pages::MsnSettingPage*>(&window) ? QStringLiteral("msn-setting")
        : qobject_cast<pages::InternetDiscoveryPage*>(&window)
            ? QStringLiteral("internet-discovery")
            : QString::fromLatin1(window.metaObject()->className()).section(u':', -1).toLower();
    // A failed save marks the test as failed but lets it go on, so a missing screenshot never
    // hides the checks that follow.
    EXPECT_TRUE(
        window.grab().save(QStringLiteral("%1/optional-e2e-%2-%3-%4.png")
                               .arg(folder, QLatin1String(test), QLatin1String(step), page)));
}

// Types each character as a key carrying its text, as a keyboard layout with that letter
// sends it (QTest's key clicks know only ASCII).
void type(QLineEdit& box, const QString& text)
{
    // QLineEdit inserts the text that a key press carries, so the key code can stay unknown.
    // sendEvent delivers each event at once, so the box already holds the whole text when this
    // returns.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&box, &release);
    }
}

// Replaces the text of a box as the user would: select all, then type.
void retype(QLineEdit& box, const QString& text)
{
    // Focus comes first so that the select and the Delete go to this box. Delete empties the
    // selection, so the typed text does not depend on what the box held before.
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    type(box, text);
}

// Every test gets a fresh application, session, skin and page host. The members are built in the
// order they are declared and destroyed in reverse, and each one below relies on the members above
// it.
class OptionalPagesE2eTest : public ::testing::Test
{
protected:
    // Professional mode is set before the pages are created, so each page is built with the mode
    // already in place. The host owns the three pages it can show here.
    OptionalPagesE2eTest()
    {
        m_session.application().setWizardMode(app::WizardMode::Professional);
        m_host.addPage(PageId::InternetDiscovery,
                       std::make_unique<pages::InternetDiscoveryPage>(m_skin, m_session));
        m_host.addPage(PageId::MsnSetting,
                       std::make_unique<pages::MsnSettingPage>(m_skin, m_session));
        m_host.addPage(PageId::Congratulation,
                       std::make_unique<pages::CongratulationPage>(m_skin, m_session));
    }
    // The session is shut down, waiting at most five seconds, in the destructor body. That runs
    // while the host, its pages and the QApplication still exist.
    ~OptionalPagesE2eTest() override { m_session.shutdown(std::chrono::seconds(5)); }

    // Back on the search page, the camera is chosen and configured keeping its addressing;
    // the pages the camera offers follow.
    void configure(const char* mac)
    {
        // An ASSERT failing here only leaves configure. Each test therefore checks the current
        // page right after calling it, and that check is what stops the test.
        const QString camera = QString::fromLatin1(mac);
        m_session.controller().ShowPage(PageId::Search);
        // The predicate ends the search as soon as the camera is listed; otherwise the search runs
        // for at most kListedWithinMs.
        m_session.search(1000, kListedWithinMs,
                         [&] { return m_session.camera(camera).has_value(); });
        ASSERT_TRUE(m_session.camera(camera)) << mac;
        ASSERT_EQ(m_session.selectCamera(camera), 0);
        // If searchNext fails, the message lists every popup shown so far, one per line.
        ASSERT_EQ(m_session.searchNext(camera), 0)
            << m_fixture.popups.shown.join(u'\n').toStdString();
        ASSERT_EQ(m_session.networkNext(app::NetworkPageFlow::Choice::KeepCurrent), 0);
    }

    // The static_cast relies on the constructor having registered an InternetDiscoveryPage under
    // this id.
    pages::InternetDiscoveryPage& discoveryPage()
    {
        return *static_cast<pages::InternetDiscoveryPage*>(m_host.page(PageId::InternetDiscovery));
    }
    pages::MsnSettingPage& msnPage()
    {
        return *static_cast<pages::MsnSettingPage*>(m_host.page(PageId::MsnSetting));
    }

    // An absent key yields "<missing>" rather than an empty string. An expectation built from such
    // a key therefore fails visibly instead of matching an empty popup.
    QString popup(const char* key) const
    {
        return m_session.texts().LookupText(u"UI_PopupMessage", QString::fromLatin1(key),
                                            QStringLiteral("<missing>"));
    }
    // Hands back the popups collected so far and leaves the list empty, so each check sees only
    // the popups raised since the previous call.
    QStringList takePopups() { return std::exchange(m_fixture.popups.shown, {}); }

    // QApplication keeps a reference to this count, so it must be declared before m_application
    // and outlive it.
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    // The session is built from the fixture's setup, so m_fixture has to come first.
    app::WizardSession m_session{m_fixture.sessionSetup({.pcAdapters = true})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    // The host is declared last, so it is destroyed first, before the skin and the session it
    // uses.
    ui::PageHost m_host{m_session};
};

// The HTTP lines of a camera for one CGI and method.
QList<QJsonObject> calls(const char* camera, const QString& cgi, const QString& method)
{
    // The request log's order is kept, so the size of the result is the number of matching
    // requests.
    QList<QJsonObject> found;
    for (const QJsonObject& line : testing_support::authenticatedRequests(camera)) {
        if (line.value(QStringLiteral("command")).toString() == cgi &&
            line.value(QStringLiteral("method")).toString() == method)
            found.append(line);
    }
    return found;
}

} // namespace

TEST_F(OptionalPagesE2eTest, DiscoveryThenNotificationThenCongratulation)
{
    // Checked first, so a missing skin library stops the test before any camera is configured.
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    configure("00:1A:2B:3C:7A:01");
    ASSERT_EQ(m_host.currentPage(), PageId::InternetDiscovery);
    pages::InternetDiscoveryPage& discovery = discoveryPage();
    EXPECT_TRUE(discovery.nameEdit().text().isEmpty()) << "the camera has no name yet";
    EXPECT_TRUE(discovery.nameEdit().isEnabled());
    saveScreenshot(discovery, "walk", "empty");

    // The preview follows the name as it is typed and builds an address that starts with it.
    QTest::keyClicks(&discovery.nameEdit(), kName);
    EXPECT_TRUE(discovery.previewEdit().text().startsWith(QStringLiteral("http://Front-Door.")));
    // The underscore is refused: the text stays unchanged and exactly one popup, str22, is raised.
    QTest::keyClicks(&discovery.nameEdit(), QStringLiteral("_"));
    EXPECT_EQ(discovery.nameEdit().text(), kName);
    EXPECT_EQ(takePopups(), QStringList{popup("str22")});
    saveScreenshot(discovery, "walk", "typed");

    // processEvents lets queued work from the click finish before the page and the camera are
    // checked.
    discovery.nextButton().click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(takePopups().isEmpty());
    ASSERT_EQ(m_host.currentPage(), PageId::MsnSetting);
    // The camera stores the flag as the string "1", not as a boolean.
    const QJsonObject registered =
        testing_support::camsimState("both").value(QStringLiteral("discovery")).toObject();
    EXPECT_EQ(registered.value(QStringLiteral("username")).toString(), kName);
    EXPECT_EQ(registered.value(QStringLiteral("enabled")).toString(), QStringLiteral("1"));

    pages::MsnSettingPage& msn = msnPage();
    // The MSN page starts out with the camera's stored account and first buddy. The filled account
    // shows a valid mark, while the empty second buddy box shows none.
    EXPECT_EQ(msn.accountEdit().text(), QStringLiteral("porch@example.com"));
    EXPECT_EQ(msn.buddyEdit(1).text(), QStringLiteral("owner@example.com"));
    EXPECT_TRUE(msn.accountMark().isVisible() && msn.accountMark().isValidShown());
    EXPECT_FALSE(msn.buddyMark(2).isVisible()) << "an empty box has no mark";
    saveScreenshot(msn, "walk", "loaded");

    // These non-ASCII letters are why retype uses type() rather than QTest::keyClicks.
    const QString friendlyName = QStringLiteral("\u00dcberwachung S\u00fcd");
    retype(msn.friendlyNameEdit(), friendlyName);
    EXPECT_EQ(msn.friendlyNameEdit().text(), friendlyName);
    // A mark appears as soon as the box has text; for this address it shows as invalid. Next is
    // then refused with str24 and the page stays.
    QTest::keyClicks(&msn.buddyEdit(2), QStringLiteral("night@example"));
    EXPECT_TRUE(msn.buddyMark(2).isVisible());
    EXPECT_FALSE(msn.buddyMark(2).isValidShown());
    saveScreenshot(msn, "walk", "invalid-buddy");
    msn.nextButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(takePopups(), QStringList{popup("str24")});
    EXPECT_EQ(m_host.currentPage(), PageId::MsnSetting);

    // Appending ".com" makes the same address valid, and the mark switches at once.
    QTest::keyClicks(&msn.buddyEdit(2), QStringLiteral(".com"));
    EXPECT_TRUE(msn.buddyMark(2).isValidShown());
    // The click lands near the left edge at half the box's height. The next check proves it
    // reached the box and checked it.
    QTest::mouseClick(&msn.startInstantlyBox(), Qt::LeftButton, {},
                      QPoint(8, msn.startInstantlyBox().height() / 2));
    EXPECT_TRUE(msn.startInstantlyBox().isChecked());
    saveScreenshot(msn, "walk", "filled");
    msn.nextButton().click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(takePopups().isEmpty());
    EXPECT_EQ(m_host.currentPage(), PageId::Congratulation);
    saveScreenshot(*m_host.page(PageId::Congratulation), "walk", "done");

    // The camera holds the name as sent, and gives it back the same when read again.
    const QJsonObject state = testing_support::camsimState("both");
    // Buddy box 2 on the page is element 1 of the camera's array, because the boxes count from 1
    // and the array from 0.
    const QJsonObject notification = state.value(QStringLiteral("msn")).toObject();
    EXPECT_EQ(notification.value(QStringLiteral("friendlyName")).toString(), friendlyName);
    const QJsonArray buddies = notification.value(QStringLiteral("buddies")).toArray();
    EXPECT_EQ(buddies.at(1).toObject().value(QStringLiteral("account")).toString(),
              QStringLiteral("night@example.com"));
    EXPECT_TRUE(buddies.at(1).toObject().value(QStringLiteral("enabled")).toBool());
    // The session's own model holds the name as UTF-8 bytes, so non-ASCII text has to survive both
    // ways.
    EXPECT_EQ(m_session.optionalPages().msnSettings().account().friendlyName,
              friendlyName.toUtf8());
    // The second channel, element 1, is expected to be enabled with codec MIMIC and transport "0"
    // after the MSN step.
    const QJsonObject stream2 = state.value(QStringLiteral("channels")).toArray().at(1).toObject();
    EXPECT_EQ(stream2.value(QStringLiteral("video.format.codecType")).toString(),
              QStringLiteral("MIMIC"));
    EXPECT_EQ(stream2.value(QStringLiteral("enabled")).toString(), QStringLiteral("1"));
    EXPECT_EQ(stream2.value(QStringLiteral("transportType")).toString(), QStringLiteral("0"));
    // Exactly one POST each to msn.cgi and channels.cgi: the pages send their settings once, with
    // no repeats.
    EXPECT_EQ(calls("both", QStringLiteral("/cgi-bin/msn.cgi"), QStringLiteral("POST")).size(), 1);
    EXPECT_EQ(calls("both", QStringLiteral("/cgi-bin/channels.cgi"), QStringLiteral("POST")).size(),
              1);
}

// What the camera answers to the registration decides the text; the page stays.
TEST_F(OptionalPagesE2eTest, DiscoveryAnswersGiveTheirTexts)
{
    const struct
    {
        const char* camera;
        const char* mac;
        const char* key;
    } cases[] = {
        {"taken", "00:1A:2B:3C:7A:02", "str19"}, // statusCode 1: the name is in use
        {"far", "00:1A:2B:3C:7A:03", "str20"},   // statusCode 11: not reachable from outside
        {"mute", "00:1A:2B:3C:7A:04", "str8"},   // no statusCode: the result's own text
    };
    // One session and host serve all three cases in turn; configure returns to the search page
    // before each one.
    for (const auto& c : cases) {
        configure(c.mac);
        ASSERT_EQ(m_host.currentPage(), PageId::InternetDiscovery) << c.camera;
        QTest::keyClicks(&discoveryPage().nameEdit(), kName);
        discoveryPage().nextButton().click();
        QCoreApplication::processEvents();
        EXPECT_EQ(takePopups(), QStringList{popup(c.key)}) << c.camera;
        EXPECT_EQ(m_host.currentPage(), PageId::InternetDiscovery) << c.camera;
        // After an error answer the Next button is usable again, so the user can try another name.
        EXPECT_TRUE(discoveryPage().nextButton().isEnabled()) << c.camera;
        // One POST per camera shows that an answered registration is never retried, whatever the
        // answer says.
        EXPECT_EQ(calls(c.camera, QStringLiteral("/cgi-bin/Discovery.cgi"), QStringLiteral("POST"))
                      .size(),
                  1)
            << c.camera;
        saveScreenshot(discoveryPage(), "answers", c.camera);
    }
}

// A registration that gets no answer: the camera's address is looked up again (over
// multicast, or by a UPnP search for a camera found that way), then the registration goes
// out once more, and this time the camera takes it.
TEST_F(OptionalPagesE2eTest, WriteWithoutAnswerIsSentAgainAfterTheAddressIsRefreshed)
{
    const struct
    {
        const char* camera;
        const char* mac;
        bool (*isRefresh)(const QJsonObject& line);
    } cases[] = {
        {"slow", "00:1A:2B:3C:7A:05",
         [](const QJsonObject& line) {
             // For this camera, the refresh shows up in its log as a query named
             // BD_NETWORK_QUERY_REQ.
             return line.value(QStringLiteral("name")).toString() == u"BD_NETWORK_QUERY_REQ";
         }},
        {"slowupnp", "00:1A:2B:3C:7A:07",
         [](const QJsonObject& line) {
             // For this camera, only an M-SEARCH that the camera answered counts as a refresh.
             return line.value(QStringLiteral("command")).toString() == u"M-SEARCH" &&
                    line.value(QStringLiteral("answered")).toBool();
         }},
    };
    const auto isSet = [](const QJsonObject& line) {
        return line.value(QStringLiteral("command")).toString() == u"/cgi-bin/Discovery.cgi" &&
               line.value(QStringLiteral("action")).toString() == u"set";
    };
    for (const auto& c : cases) {
        configure(c.mac);
        ASSERT_EQ(m_host.currentPage(), PageId::InternetDiscovery) << c.camera;
        QTest::keyClicks(&discoveryPage().nameEdit(), kName);
        bool progressShown = false;
        QTimer watch;
        // The timer can only fire if the wizard runs an event loop while it waits. Seeing the
        // progress window therefore proves it was visible during the wait, and the screenshot is
        // taken only the first time.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<ui::CProgressBarPage*>(window);
                if (progress && progress->isVisible() && !progressShown) {
                    progressShown = true;
                    saveScreenshot(*progress, "timeout", "waiting");
                }
            }
        });
        watch.start(500);
        discoveryPage().nextButton().click();
        QCoreApplication::processEvents();
        watch.stop();
        EXPECT_TRUE(progressShown) << c.camera;
        EXPECT_TRUE(takePopups().isEmpty()) << c.camera;
        EXPECT_EQ(m_host.currentPage(), PageId::Congratulation) << c.camera;

        const QList<QJsonObject> lines = testing_support::authenticatedRequests(c.camera);
        // The first registration is expected to have been dropped by the camera, which is what
        // triggers the time-out.
        const auto firstSet = std::find_if(lines.begin(), lines.end(), isSet);
        ASSERT_NE(firstSet, lines.end()) << c.camera;
        EXPECT_TRUE(firstSet->value(QStringLiteral("dropped")).toBool()) << c.camera;
        // Each search starts where the previous match was found, so the checks also prove the
        // order: a dropped set, then a refresh, then a second set.
        const auto refresh = std::find_if(firstSet, lines.end(), c.isRefresh);
        ASSERT_NE(refresh, lines.end()) << c.camera << ": no address refresh after the time-out";
        // Starting at the refresh line is harmless, since that line never matches isSet.
        const auto secondSet = std::find_if(refresh, lines.end(), isSet);
        ASSERT_NE(secondSet, lines.end()) << c.camera << ": no second registration";
        EXPECT_EQ(secondSet->value(QStringLiteral("response")).toString(),
                  QStringLiteral("statusCode=0\n"))
            << c.camera;
        // Exactly two registrations in the whole log: one retry and no more.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isSet), 2) << c.camera;
        EXPECT_EQ(testing_support::camsimState(c.camera)
                      .value(QStringLiteral("discovery"))
                      .toObject()
                      .value(QStringLiteral("username"))
                      .toString(),
                  kName)
            << c.camera;
    }
}

TEST_F(OptionalPagesE2eTest, SkipOnBothPagesSendsNothing)
{
    configure("00:1A:2B:3C:7A:06");
    ASSERT_EQ(m_host.currentPage(), PageId::InternetDiscovery);
    // The name box starts with the camera's stored name, "Skip-Me".
    EXPECT_EQ(discoveryPage().nameEdit().text(), QStringLiteral("Skip-Me"));
    saveScreenshot(discoveryPage(), "skip", "loaded");
    // Both pages are edited before Skip, so the test shows that Skip throws away typed changes and
    // sends nothing.
    retype(discoveryPage().nameEdit(), QStringLiteral("Other-Name"));
    discoveryPage().skipButton().click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_host.currentPage(), PageId::MsnSetting);
    retype(msnPage().friendlyNameEdit(), QStringLiteral("Changed"));
    msnPage().skipButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host.currentPage(), PageId::Congratulation);
    EXPECT_TRUE(takePopups().isEmpty());
    // Any POST at all fails the test, and the message prints its url.
    for (const QJsonObject& line : testing_support::authenticatedRequests("skipper"))
        EXPECT_NE(line.value(QStringLiteral("method")).toString(), QStringLiteral("POST"))
            << line.value(QStringLiteral("url")).toString().toStdString();
    // The camera keeps its previous friendly name, "Gate", not the "Changed" that was typed.
    EXPECT_EQ(testing_support::camsimState("skipper")
                  .value(QStringLiteral("msn"))
                  .toObject()
                  .value(QStringLiteral("friendlyName"))
                  .toString(),
              QStringLiteral("Gate"));
}
