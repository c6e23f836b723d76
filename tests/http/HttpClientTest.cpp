/*
 * Runs the HTTP client calls against a local TestHttpServer inside a QCoreApplication. The tests
 * check how HTTP outcomes become integer result codes and which lines reach the diagnostic log.
 * They also cover the time-out rules, the 102,400-character cut of long bodies and HTTPS with
 * faulty certificates. The asynchronous CHttpBase, event delivery during blocking CGI calls, and
 * upload progress reports are covered as well. gtest builds a fresh fixture for each test, so the
 * server and the log capture start empty every time.
 */
#include "base/DiagnosticLog.h"
#include "http/CHttpBase.h"
#include "http/HttpFunctions.h"
#include "http/HttpRequest.h"
#include "http/TestHttpServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

using http_test::TestHttpServer;

namespace {

class HttpClientTest : public ::testing::Test
{
protected:
    // Declared first because QCoreApplication keeps a reference to argc, which must outlive the
    // application object.
    int m_argc = 0;
    // Declared before the log capture and the server, so these are built after the application and
    // destroyed before it.
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
    TestHttpServer m_server;
};

} // namespace

TEST_F(HttpClientTest, StatusCodesBecomeResultCodes)
{
    ASSERT_TRUE(m_server.isRunning());
    struct Case
    {
        const char* path;
        const char* user;
        const char* password;
        int result;
        const char* response;
    };
    // Basic and digest logins both succeed with the right password. A refused login gives -301, a
    // missing page gives -101 and a broken answer gives -1, and in each of these failures the
    // response is set to empty text.
    const Case cases[] = {
        {"/ok", "", "", 0, "a=1\nb=2\n"},
        {"/basic", "admin", "secret", 0, "auth=basic\n"},
        {"/digest", "admin", "secret", 0, "auth=digest\n"},
        {"/basic", "admin", "wrong", -301, ""},
        {"/digest", "admin", "wrong", -301, ""},
        {"/missing", "", "", -101, ""},
        {"/broken", "", "", -1, ""},
    };
    for (const Case& c : cases) {
        QString response = QStringLiteral("untouched");
        EXPECT_EQ(http::HttpGet(QString::fromLatin1(c.user), QString::fromLatin1(c.password),
                                m_server.url(c.path), response),
                  c.result)
            << c.path << " " << c.password;
        EXPECT_EQ(response, QString::fromLatin1(c.response)) << c.path;
    }
    const QString missing = m_server.url("/missing");
    // A 404 logs a start line and a line naming the status. Every log line ends in CRLF, and the
    // texts are matched exactly.
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("Start %1.\r\n").arg(missing)));
    EXPECT_TRUE(
        m_log.lines().contains(QStringLiteral("%1 site doesn't exists(404).\r\n").arg(missing)));
    EXPECT_TRUE(m_log.lines().contains(
        QStringLiteral("%1 username or password error(401).\r\n").arg(m_server.url("/basic"))));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("%1 success.\r\n").arg(m_server.url("/ok"))));
}

TEST_F(HttpClientTest, NoAnswerWithinTheTimeOutIsMinusTwo)
{
    QString response;
    QElapsedTimer elapsed;
    elapsed.start();
    // /slow answers after about 3 s, so the 1 s time-out gives -2, and the elapsed bound shows the
    // call does not wait for the late answer.
    EXPECT_EQ(http::HttpGetTimed({}, {}, m_server.url("/slow"), 1000, response), -2);
    EXPECT_LT(elapsed.elapsed(), 2900);
    EXPECT_TRUE(m_log.lines().isEmpty()); // the timed variant logs nothing
    // Nobody listening at all is another failure.
    EXPECT_EQ(http::HttpGetTimed({}, {}, QStringLiteral("http://127.0.0.1:9/"), 1000, response),
              -1);
}

TEST_F(HttpClientTest, LongBodiesAreCutAndPostsCarryNoContentType)
{
    QString response;
    // Only 102,400 characters of the long body are kept, yet the call still reports success.
    ASSERT_EQ(http::HttpGet({}, {}, m_server.url("/big"), response), 0);
    EXPECT_EQ(response.size(), 102'400);

    // The echo page sends back the content type it received after "type=" and the body after
    // "body=". An empty type and the unescaped "é" and space show the body goes out as given,
    // without a content type.
    const QString body = QStringLiteral("action=set&name=Caf\u00e9 1");
    ASSERT_EQ(http::HttpPost({}, {}, m_server.url("/echo"), body, response), 0);
    EXPECT_EQ(response, QStringLiteral("type=\nbody=") + body);
    // A POST logs its start only.
    EXPECT_FALSE(
        m_log.lines().contains(QStringLiteral("%1 success.\r\n").arg(m_server.url("/echo"))));
}

// Each faulty certificate must still allow a digest-authenticated GET over HTTPS.
TEST_F(HttpClientTest, HttpsAcceptsEveryCertificateProblem)
{
    const std::pair<const char*, testing_support::TestCertificate> certificates[] = {
        {"self-signed", testing_support::makeTestCertificate("127.0.0.1", -1, 365)},
        {"expired", testing_support::makeTestCertificate("127.0.0.1", -30, -1)},
        {"other name", testing_support::makeTestCertificate("camera.example", -1, 365)},
    };
    for (const auto& [kind, certificate] : certificates) {
        // A separate server for each certificate, destroyed at the end of its loop pass.
        TestHttpServer secure(certificate);
        ASSERT_TRUE(secure.isRunning()) << kind;
        QString response;
        EXPECT_EQ(http::HttpGet(QStringLiteral("admin"), QStringLiteral("secret"),
                                secure.url("/digest"), response),
                  0)
            << kind;
        EXPECT_EQ(response, QStringLiteral("auth=digest\n")) << kind;
    }
}

TEST_F(HttpClientTest, ResultIsPendingUntilTheRequestFinishes)
{
    http::CHttpBase request;
    request.SetGetRequest({}, {}, m_server.url("/slow"));
    QString response = QStringLiteral("untouched");
    // Before start and while running, GetResult gives -1 and leaves the response untouched. Only
    // after IsFinished does it give 0 and fill the response.
    EXPECT_EQ(request.GetResult(response), -1);
    request.start();
    EXPECT_FALSE(request.IsFinished());
    EXPECT_EQ(request.GetResult(response), -1);
    EXPECT_EQ(response, QStringLiteral("untouched"));
    // Pumps events in slices of up to 10 ms until the request reports itself finished.
    while (!request.IsFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(request.GetResult(response), 0);
    EXPECT_EQ(response, QStringLiteral("late=1\n"));
}

// RunCgiRequest blocks through the 3 s /slow answer but keeps events flowing, so the 20 ms timer
// must fire more than 50 times. A null body makes a GET and a given body is posted.
TEST_F(HttpClientTest, EventsKeepFlowingWhileACgiRequestWaits)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QString response;
    EXPECT_EQ(http::RunCgiRequest(m_server.url("/slow"), nullptr, {}, {}, response), 0);
    EXPECT_GT(ticks, 50); // about 150 ticks in 3 s
    const QString body = QStringLiteral("action=get");
    EXPECT_EQ(http::RunCgiRequest(m_server.url("/echo"), &body, {}, {}, response), 0);
    EXPECT_EQ(response, QStringLiteral("type=\nbody=action=get"));
}

TEST_F(HttpClientTest, AnAnswerThatNeverEndsIsCutAtTheKeptPart)
{
    // Reading stops once the kept 102,400 bytes are in, and the status decides as for a
    // whole body. (Read on, each of these would end by the whole-request bound of 2 s: -2.)
    const struct
    {
        const char* path;
        int result;
        qsizetype kept;
    } cases[] = {
        {"/endless", 0, 102'400},
        {"/endless?status=404", -101, 0},
        {"/endless?status=401", -301, 0},
        {"/endless?status=500", -1, 0},
    };
    // A non-200 status discards the kept part, so the response stays empty, and the status alone
    // picks the result code.
    for (const auto& c : cases) {
        QString response;
        EXPECT_EQ(http::HttpGetTimed({}, {}, m_server.url(c.path), 1000, response), c.result)
            << c.path;
        EXPECT_EQ(response.size(), c.kept) << c.path;
    }

    // The single-camera path: the kept part is the answer, logged as a success.
    QString response;
    const QString endless = m_server.url("/endless");
    // The blocking CGI call keeps the same cut part as its answer and logs the request as a
    // success.
    ASSERT_EQ(http::RunCgiRequest(endless, nullptr, {}, {}, response), 0);
    EXPECT_EQ(response.size(), 102'400);
    EXPECT_TRUE(response.startsWith(QStringLiteral("frame=0123456789\nframe=")));
    EXPECT_TRUE(m_log.lines().contains(QStringLiteral("%1 success.\r\n").arg(endless)));
}

TEST_F(HttpClientTest, CgiRequestsAreBoundedAsAWholeButAnUploadIsNot)
{
    // 30 bytes over 6 s: never a second without progress, yet longer than twice the 1 s
    // time-out that bounds a CGI request as a whole.
    const QString trickle = m_server.url("/trickle?bytes=30");
    QString response;
    // The trickle never stalls for a second, yet the request as a whole outlasts its bound, so the
    // result is -2.
    EXPECT_EQ(http::HttpGetTimed({}, {}, trickle, 1000, response), -2);

    // A request made as the firmware upload makes it (a plain HttpRequest) keeps only the
    // no-progress rule and reads the body to its end, longer than twice its time-out.
    http::HttpRequest upload;
    upload.url = trickle;
    upload.timeoutMs = 2000;
    // A plain HttpRequest sent through perform is held only to the no-progress rule, so it reads
    // all 30 bytes.
    const http::HttpResponse answer = http::perform(upload);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.text, QString(30, u't'));
}

TEST_F(HttpClientTest, UploadProgressRisesToTheWholeBody)
{
    http::HttpRequest upload;
    upload.method = http::HttpRequest::Method::Post;
    upload.url = m_server.url("/echo");
    // A 3 MiB body, large enough to produce several progress reports.
    upload.body = QByteArray(3 * 1024 * 1024, 'x');
    QList<http::TransferProgress> seen;
    upload.uploadProgress = [&seen](const http::TransferProgress& progress) {
        seen.append(progress);
    };
    ASSERT_EQ(http::perform(upload).result, 0);

    ASSERT_FALSE(seen.isEmpty());
    // Each report must show a strictly higher percentage than the one before, and the last report
    // must cover the whole body as both sent and total.
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].percent(), seen[i - 1].percent()) << i;
    EXPECT_EQ(seen.last().sent, upload.body.size());
    EXPECT_EQ(seen.last().total, upload.body.size());
}
