// The internet discovery and MSN pages' flows against a camera on an in-process web server:
// which requests go out for each action, what the user is told for each answer, and which
// page follows. The texts come from the shipped English language file.
#include "app/session/WizardSession.h"
#include "base/ResultCodes.h"
#include "camera/CameraRecord.h"
#include "http/NativeCgi.h"
#include "http/TestHttpServer.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace {

using app::PageId;
using http_test::TestHttpServer;
namespace result = base::result;

// The camera record is given this MAC, and selectCamera later picks the camera by the same string,
// so both uses must match or the fixture's selection fails.
const QString kMac = QStringLiteral("00:11:22:33:44:0B");

// The tests compare against these camera values: "Old-Name" is the name that counts as unchanged,
// and 180 is the refresh time that every set request sends back as RefreshTime=180.
const QByteArray kDiscoveryValues = "enabled=1\nRefreshTime=180\nusername=Old-Name\n";
// The camera numbers its buddies from 1, but the set requests number them from 0 (buddyaccount0 to
// buddyaccount4). The tests edit only buddies 1 and 2. Buddy 3 is enabled with an invalid address,
// and the MSN tests expect it to be sent back unchanged rather than refused.
const QByteArray kMsnValues = "account=porch@example.com\npasswd=p0rch\nfriendlyName=Porch\n"
                              "buddy1.enabled=1\nbuddy1.account=owner@example.com\n"
                              "buddy2.enabled=0\nbuddy2.account=\n"
                              "buddy3.enabled=1\nbuddy3.account=not-an-address\n"
                              "buddy4.enabled=0\nbuddy4.account=\n"
                              "buddy5.enabled=1\nbuddy5.account=fifth@example.com\n";

// A channels.cgi answer: both streams with every key the wizard reads.
QByteArray channelsAnswer()
{
    // Every pair gets a CH1. and a CH2. prefix, so both streams answer the same keys. The callers
    // append the status line, which lets a test reuse the same values with a failing statusCode.
    QByteArray answer;
    for (const char* channel : {"CH1.", "CH2."}) {
        for (const char* pair :
             {"enabled=1", "video.format.codecType=H264", "video.format.resolutionWidth=640",
              "video.format.resolutionHeight=480", "video.format.frameRate=15",
              "video.format.constantBitrate=1", "video.format.bitrateInKbps=512", "transportType=1",
              "video.transport.multicastEnabled=0", "audio.format.codecType=G711"})
            answer += QByteArray(channel) + pair + '\n';
    }
    return answer;
}

// Each test starts from a fresh server that wants admin/secret and offers both optional pages,
// with the camera already selected in Professional mode. The pageRequested slot is connected only
// after selection, so m_pages holds just the pages requested from the test body on.
class OptionalPageFlowsTest : public ::testing::Test
{
protected:
    OptionalPageFlowsTest()
    {
        m_server.requireLogin("admin", "secret");
        // This feature list offers both pages. A test that wants only one calls offerPages again
        // before configure(), which replaces this answer because configure() reads the list
        // afresh.
        offerPages("Orbisync=1\nMSNSetting=1\n");
        m_server.setAnswer("/cgi-bin/Discovery.cgi", kDiscoveryValues + "statusCode=0\n");
        m_server.setAnswer("/cgi-bin/msn.cgi", kMsnValues + "statusCode=0\n");
        m_server.setAnswer("/cgi-bin/channels.cgi", channelsAnswer() + "statusCode=0\n");
        m_session.application().setWizardMode(app::WizardMode::Professional);
        // The record is built from the running server with the right login. Its MAC and model are
        // set before it is inserted, and modelName() later reports "TRV-8310".
        discovery::CameraRecord camera = http_test::cameraOn(m_server, "admin", "secret");
        camera.header.macAddress.assignTerminated(kMac.toUtf8());
        camera.header.modelName.assignTerminated("TRV-8310");
        m_session.controller().cameras().insertOrUpdate(camera);
        EXPECT_EQ(m_session.selectCamera(kMac), result::CONNECTION_SUCCESS);
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_pages.append(page); });
    }

    // The featureList.cgi answer carries no statusCode line, unlike the other answers set here.
    void offerPages(const QByteArray& featureList)
    {
        m_server.setAnswer("/cgi-bin/featureList.cgi", featureList);
    }

    // What a successful configuration leads to: the optional pages the camera offers.
    void configure()
    {
        // The feature list must be read before continueAfterConfiguration, which picks the first
        // page the camera offers. The requests made so far are then cleared, so each test counts
        // only the requests its own actions cause.
        ASSERT_EQ(m_session.controller().Cgi_FeatureListGet(), result::CONNECTION_SUCCESS);
        m_session.controller().continueAfterConfiguration(app::PageId::Search,
                                                          result::CONNECTION_SUCCESS);
        m_server.clearReceived();
    }

    // The requests since the last call, as "METHOD uri".
    QStringList takeRequests()
    {
        // Each entry is the method, a space and the URI, query included. Clearing afterwards means
        // the next call sees only newer requests.
        QStringList requests;
        for (const TestHttpServer::Received& request : m_server.received())
            requests.append(QString::fromUtf8(request.method + ' ' + request.uri));
        m_server.clearReceived();
        return requests;
    }

    QString popup(const char* key) const
    {
        // Keys are looked up in the UI_PopupMessage section of the loaded language file. A key
        // that is missing fails the EXPECT_NE, so a test cannot pass by comparing two "<missing>"
        // fallbacks.
        const QString text = m_session.texts().LookupText(
            u"UI_PopupMessage", QString::fromLatin1(key), QStringLiteral("<missing>"));
        EXPECT_NE(text, QStringLiteral("<missing>")) << key;
        return text;
    }

    // std::exchange hands back the popups shown since the last call and leaves the list empty.
    QStringList takePopups() { return std::exchange(m_fixture.popups.shown, {}); }

    app::InternetDiscoveryPageFlow& discoveryPage() { return m_session.internetDiscoveryPage(); }
    app::MsnSettingPageFlow& msnPage() { return m_session.msnSettingPage(); }

    // The MSN page's boxes as the camera fills them, changed by the test.
    app::MsnPageInput msnInputFromCamera()
    {
        // load() gives texts only on the page's first showing after a camera choice. If it gives
        // none, the test fails but goes on with empty texts. Because startInstantly is false, no
        // channel requests follow unless a test sets it.
        const std::optional<app::MsnPageTexts> texts = msnPage().load();
        EXPECT_TRUE(texts);
        return {.texts = texts.value_or(app::MsnPageTexts{}), .startInstantly = false};
    }

    // Members are built in declaration order, so m_argc exists before m_application takes it.
    // QCoreApplication must exist before the server and the session are built.
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    TestHttpServer m_server;
    // The data folder supplies the shipped language file, and language id 0x0409 selects the
    // English texts that popup() compares against.
    app::WizardSession m_session{
        m_fixture.sessionSetup({.environment = app::ApplicationState::Environment{
                                    .programFolder = QStringLiteral(LUMERIS_DATA_FOLDER),
                                    .systemLanguageId = 0x0409,
                                    .productVersion = {}}})};
    QList<PageId> m_pages;
};

} // namespace

// refreshEntry is an index into refreshTimes(), and that entry holds the camera's 180 minutes. A
// second load() gives nothing until ShowPage(Search) marks a new camera choice.
TEST_F(OptionalPageFlowsTest, DiscoveryPageFillsFromTheCameraOncePerCameraChoice)
{
    configure();
    EXPECT_EQ(m_pages, QList<PageId>{PageId::InternetDiscovery});
    const std::optional<app::DiscoveryPageFields> fields = discoveryPage().load();
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->enabled);
    EXPECT_EQ(fields->name, QStringLiteral("Old-Name"));
    EXPECT_EQ(discoveryPage().refreshTimes().at(fields->refreshEntry).minutes, 180);
    EXPECT_EQ(discoveryPage().modelName(), QStringLiteral("TRV-8310"));
    EXPECT_FALSE(discoveryPage().load()) << "a later showing keeps what the user typed";

    // Back on the search page, another camera may be chosen: the next showing reads again.
    m_session.controller().ShowPage(PageId::Search);
    EXPECT_TRUE(discoveryPage().load());
}

// A refused edit gives back the last accepted text rather than the camera's. After "my" is
// accepted, "my_" returns "my". Only the first refusal is checked for its popup.
TEST_F(OptionalPageFlowsTest, TypedCharacterOutsideTheNameRulesIsUndone)
{
    configure();
    ASSERT_TRUE(discoveryPage().load());
    const app::DiscoveryNameEdit refused = discoveryPage().edit(QStringLiteral("Old-Name_"));
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.text, QStringLiteral("Old-Name"));
    EXPECT_EQ(takePopups(), QStringList{popup("str22")});

    EXPECT_FALSE(discoveryPage().edit(QStringLiteral("my")).refused);
    EXPECT_EQ(discoveryPage().edit(QStringLiteral("my_")).text, QStringLiteral("my"));
    EXPECT_TRUE(takeRequests().isEmpty());
}

// "cam" is refused with str27, and a leading or trailing hyphen with str23. All three are refused
// locally, so no request goes out and the page list keeps only InternetDiscovery.
TEST_F(OptionalPageFlowsTest, NameRulesRefuseBeforeAnythingIsSent)
{
    configure();
    const struct
    {
        const char* name;
        const char* key;
    } cases[] = {{"cam", "str27"}, {"-door", "str23"}, {"door-", "str23"}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            m_session.internetDiscoveryNext({.enabled = true, .name = QString::fromLatin1(c.name)}),
            result::kInputRefused)
            << c.name;
        EXPECT_EQ(takePopups(), QStringList{popup(c.key)}) << c.name;
    }
    EXPECT_TRUE(takeRequests().isEmpty());
    EXPECT_EQ(m_pages, QList<PageId>{PageId::InternetDiscovery});
}

// Each answer shows its own text and the page stays; codes the page has no text of its
// own for show the message of the result code, not "name already used".
TEST_F(OptionalPageFlowsTest, DiscoveryAnswersShowTheirTextsAndThePageStays)
{
    // Each case expects exactly one POST and no read-back, so a failed set is never followed by a
    // get. A missing status, status 3 and a 404 all share str8.
    configure();
    const struct
    {
        const char* label;
        QByteArray answer;
        unsigned status;
        int code;
        const char* key;
    } cases[] = {
        {"name taken", "statusCode=1\n", 200, result::kDomainNameInUse, "str19"},
        {"not reachable", "statusCode=11\n", 200, result::kUnreachableFromOtherPcs, "str20"},
        {"no status", "enabled=1\n", 200, result::kParameterMissing, "str8"},
        {"wrong value", "statusCode=3\n", 200, result::kParameterWrong, "str8"},
        {"no such CGI", "", 404, result::kCgiFileMissing, "str8"},
    };
    for (const auto& c : cases) {
        m_server.setAnswer("/cgi-bin/Discovery.cgi", c.answer, c.status);
        EXPECT_EQ(m_session.internetDiscoveryNext(
                      {.enabled = true, .name = QStringLiteral("Front-Door")}),
                  c.code)
            << c.label;
        EXPECT_EQ(takePopups(), QStringList{popup(c.key)}) << c.label;
        EXPECT_EQ(takeRequests(), QStringList{QStringLiteral("POST /cgi-bin/Discovery.cgi")})
            << c.label;
    }
    // Once the server wants another password, the session's admin/secret is rejected. The result
    // is kWrongUserId with str5, and the page still stays.
    m_server.requireLogin("admin", "changed");
    EXPECT_EQ(
        m_session.internetDiscoveryNext({.enabled = true, .name = QStringLiteral("Front-Door")}),
        result::kWrongUserId);
    EXPECT_EQ(takePopups(), QStringList{popup("str5")});
    EXPECT_EQ(m_pages, QList<PageId>{PageId::InternetDiscovery});
}

// Each check posts apply=0 with the typed name, and only status 0 gives the "name free" text
// str18. The page never changes, whatever the answer.
TEST_F(OptionalPageFlowsTest, CheckSaysWhetherTheNameIsFreeAndStays)
{
    configure();
    const struct
    {
        QByteArray answer;
        int code;
        const char* key;
    } cases[] = {
        {"statusCode=0\n", result::CONNECTION_SUCCESS, "str18"},
        {"statusCode=11\n", result::kUnreachableFromOtherPcs, "str20"},
        {"statusCode=3\n", result::kParameterWrong, "str8"},
    };
    for (const auto& c : cases) {
        m_server.setAnswer("/cgi-bin/Discovery.cgi", c.answer);
        EXPECT_EQ(m_session.internetDiscoveryCheck(QStringLiteral("Front-Door")), c.code) << c.key;
        EXPECT_EQ(takePopups(), QStringList{popup(c.key)}) << c.key;
        ASSERT_EQ(m_server.received().size(), 1);
        EXPECT_EQ(m_server.received().first().body, "action=check&apply=0&username=Front-Door");
        m_server.clearReceived();
    }
    EXPECT_EQ(m_pages, QList<PageId>{PageId::InternetDiscovery});
}

// The three requests come in a fixed order: the set, with the camera's enabled flag and refresh
// time; the Discovery read-back; then the MSN read, because the camera also offers that page.
TEST_F(OptionalPageFlowsTest, RegisteredNameIsReadBackAndTheNextOptionalPageFollows)
{
    configure();
    EXPECT_EQ(
        m_session.internetDiscoveryNext({.enabled = true, .name = QStringLiteral("Front-Door")}),
        result::CONNECTION_SUCCESS);
    const QList<TestHttpServer::Received> received = m_server.received();
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received.at(0).body, "action=set&enabled=1&username=Front-Door&RefreshTime=180");
    EXPECT_EQ(received.at(1).uri, "/cgi-bin/Discovery.cgi?action=get");
    EXPECT_EQ(received.at(2).uri, "/cgi-bin/msn.cgi?action=get");
    EXPECT_TRUE(takePopups().isEmpty());
    EXPECT_EQ(m_pages, (QList<PageId>{PageId::InternetDiscovery, PageId::MsnSetting}));
}

// With only discovery offered, success leads to Congratulation. The unchanged name and enabled
// flag cause no request at all, not even a read-back.
TEST_F(OptionalPageFlowsTest, UnchangedNameMovesOnWithoutWriting)
{
    offerPages("Orbisync=1\n");
    configure();
    EXPECT_EQ(
        m_session.internetDiscoveryNext({.enabled = true, .name = QStringLiteral("Old-Name")}),
        result::CONNECTION_SUCCESS);
    EXPECT_TRUE(takeRequests().isEmpty());
    EXPECT_EQ(m_pages, (QList<PageId>{PageId::InternetDiscovery, PageId::Congratulation}));
}

// Even with registration off and the one-letter "x", the result is success. The body still carries
// the camera's "Old-Name", not the typed text.
TEST_F(OptionalPageFlowsTest, SwitchingRegistrationOffKeepsTheCamerasName)
{
    configure();
    EXPECT_EQ(m_session.internetDiscoveryNext({.enabled = false, .name = QStringLiteral("x")}),
              result::CONNECTION_SUCCESS);
    ASSERT_FALSE(m_server.received().isEmpty());
    EXPECT_EQ(m_server.received().first().body,
              "action=set&enabled=0&username=Old-Name&RefreshTime=180");
}

// OptionalPages() holds the optional pages still ahead. Skip and the MSN page being shown leave 0,
// and each Back puts the page left behind back into the mask: MSN first, then MSN and discovery.
// Only the move back to Search emits searchRequested.
TEST_F(OptionalPageFlowsTest, SkipSendsNothingAndBackOffersThePageAgain)
{
    configure();
    EXPECT_EQ(m_session.internetDiscoverySkip(), result::CONNECTION_SUCCESS);
    EXPECT_EQ(takeRequests(), QStringList{QStringLiteral("GET /cgi-bin/msn.cgi?action=get")});
    EXPECT_EQ(m_pages.last(), PageId::MsnSetting);
    EXPECT_EQ(m_session.controller().OptionalPages(), 0u);

    // Back from the MSN page leads to the discovery page without a search.
    int searches = 0;
    QObject::connect(&m_session.finishPages(), &app::FinishPagesFlow::searchRequested,
                     [&] { ++searches; });
    msnPage().back();
    EXPECT_EQ(m_pages.last(), PageId::InternetDiscovery);
    EXPECT_EQ(m_session.controller().OptionalPages(), http::kOptionalPageMsn);
    EXPECT_EQ(searches, 0);

    // Back from the discovery page leads to the search page, which searches again.
    discoveryPage().back();
    EXPECT_EQ(m_pages.last(), PageId::Search);
    EXPECT_EQ(m_session.controller().OptionalPages(),
              http::kOptionalPageDiscovery | http::kOptionalPageMsn);
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(takeRequests().isEmpty());
}

// Input loaded from the camera and sent back unchanged causes no request and leads straight to
// Congratulation.
TEST_F(OptionalPageFlowsTest, UnchangedMsnSettingsMoveOnWithoutWriting)
{
    offerPages("MSNSetting=1\n");
    configure();
    EXPECT_EQ(m_session.msnSettingNext(msnInputFromCamera()), result::CONNECTION_SUCCESS);
    EXPECT_TRUE(takeRequests().isEmpty());
    EXPECT_EQ(m_pages, (QList<PageId>{PageId::MsnSetting, PageId::Congratulation}));
}

// An account address that fails the rule gets str25, and a buddy address that fails gets str24.
// Each case starts from a fresh copy of the camera input, so only one box is wrong at a time.
TEST_F(OptionalPageFlowsTest, MsnAddressesAreCheckedBeforeAnythingIsSent)
{
    offerPages("MSNSetting=1\n");
    configure();
    const app::MsnPageInput camera = msnInputFromCamera();
    const struct
    {
        const char* label;
        int box; // 0 the account, 1 and 2 the buddies
        const char* text;
        const char* key;
    } cases[] = {
        {"account", 0, "porch@example.de", "str25"},
        {"buddy 1", 1, "owner@example", "str24"},
        {"buddy 2", 2, "x@y@example.com", "str24"},
    };
    for (const auto& c : cases) {
        app::MsnPageInput input = camera;
        // box binds to the copied input, so the assignment below changes only the box this case
        // tests.
        QString& box = c.box == 0 ? input.texts.account : input.texts.buddies.at(c.box - 1);
        box = QString::fromLatin1(c.text);
        EXPECT_EQ(m_session.msnSettingNext(input), result::kInputRefused) << c.label;
        EXPECT_EQ(takePopups(), QStringList{popup(c.key)}) << c.label;
    }
    EXPECT_TRUE(takeRequests().isEmpty());

    // An empty account is sent empty; the camera's own odd hidden buddy 3 does not stop it.
    app::MsnPageInput input = camera;
    input.texts.account.clear();
    EXPECT_EQ(m_session.msnSettingNext(input), result::CONNECTION_SUCCESS);
    EXPECT_TRUE(m_server.received().first().body.startsWith("action=set&account=&passwd=p0rch"));
}

// The non-ASCII letters of friendlyName go out as raw UTF-8 bytes while the space becomes %20.
// Each edited box sets its buddy's enabled flag: the emptied buddy 1 gives 0, and the filled buddy
// 2 gives 1. Buddies 3 to 5 keep the camera's flags and accounts.
TEST_F(OptionalPageFlowsTest, MsnSettingsGoOutAsUtf8WithBuddiesOnByTheirBoxes)
{
    offerPages("MSNSetting=1\n");
    configure();
    app::MsnPageInput input = msnInputFromCamera();
    input.texts.friendlyName = QStringLiteral("\u00dcberwachung S\u00fcd");
    input.texts.buddies.at(0).clear();
    input.texts.buddies.at(1) = QStringLiteral("new@example.com");
    EXPECT_EQ(m_session.msnSettingNext(input), result::CONNECTION_SUCCESS);
    const QList<TestHttpServer::Received> received = m_server.received();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).body,
              "action=set&account=porch@example.com&passwd=p0rch&friendlyName=" +
                  QStringLiteral("\u00dcberwachung%20S\u00fcd").toUtf8() +
                  "&buddyenabled0=0&buddyaccount0=&buddyenabled1=1&buddyaccount1=new@example.com"
                  "&buddyenabled2=1&buddyaccount2=not-an-address&buddyenabled3=0&buddyaccount3="
                  "&buddyenabled4=1&buddyaccount4=fifth@example.com");
    EXPECT_EQ(received.at(1).uri, "/cgi-bin/msn.cgi?action=get"); // read back
    EXPECT_EQ(m_pages.last(), PageId::Congratulation);
}

// Status 3 on the MSN set gives kParameterWrong and the setting-failed text str20, and the page
// stays.
TEST_F(OptionalPageFlowsTest, RefusedMsnSettingsShowTheSettingFailedText)
{
    offerPages("MSNSetting=1\n");
    configure();
    app::MsnPageInput input = msnInputFromCamera();
    input.texts.password = QStringLiteral("n3w");
    m_server.setAnswer("/cgi-bin/msn.cgi", "statusCode=3\n");
    EXPECT_EQ(m_session.msnSettingNext(input), result::kParameterWrong);
    EXPECT_EQ(takePopups(), QStringList{popup("str20")});
    EXPECT_EQ(m_pages, QList<PageId>{PageId::MsnSetting});
}

TEST_F(OptionalPageFlowsTest, StartInstantlyTurnsStreamTwoIntoTheMsnStream)
{
    offerPages("MSNSetting=1\n");
    configure();
    app::MsnPageInput input = msnInputFromCamera();
    input.startInstantly = true;
    EXPECT_EQ(m_session.msnSettingNext(input), result::CONNECTION_SUCCESS);
    // The list is copied before takeRequests(), which clears the server's record.
    const QList<TestHttpServer::Received> received = m_server.received();
    EXPECT_EQ(takeRequests(),
              (QStringList{QStringLiteral("POST /cgi-bin/msn.cgi"),
                           QStringLiteral("GET /cgi-bin/msn.cgi?action=get"),
                           QStringLiteral("GET /cgi-bin/channels.cgi?action=get"),
                           QStringLiteral("POST /cgi-bin/channels.cgi"),
                           QStringLiteral("GET /cgi-bin/channels.cgi?action=get")}));
    ASSERT_EQ(received.size(), 5);
    // The channel update sets stream 2 to MIMIC, enabled with transport type 0, and leaves stream
    // 1 at H264.
    const QByteArray update = received.at(3).body;
    EXPECT_TRUE(update.contains("&c2Enable=1&c2VideoFormatCodecType=MIMIC&")) << update.data();
    EXPECT_TRUE(update.endsWith("&c2TransportType=0")) << update.data();
    EXPECT_TRUE(update.contains("c1VideoFormatCodecType=H264&")) << update.data();
    EXPECT_EQ(m_pages.last(), PageId::Congratulation);

    // A refused stream update keeps the page with the setting-failed text.
    m_server.setAnswer("/cgi-bin/channels.cgi", channelsAnswer() + "statusCode=3\n");
    // Showing the MSN page again makes it the current page before it is retried with the same
    // input.
    m_session.controller().ShowPage(PageId::MsnSetting);
    EXPECT_EQ(m_session.msnSettingNext(input), result::kParameterWrong);
    EXPECT_EQ(takePopups(), QStringList{popup("str20")});
    EXPECT_EQ(m_pages.last(), PageId::MsnSetting);
}
