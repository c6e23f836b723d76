// A camera whose web server answers with a body that never ends (faults.endlessAnswers of
// the "stream" camera of cgi-fleet.json): every kind of request ends with the kept part of
// the answer, and the camera's other CGIs still answer.
#include "base/ResultCodes.h"
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/CHttpBase.h"
#include "http/NativeCgi.h"
#include "support/CameraBuilder.h"
#include "support/CamsimOutput.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QJsonObject>

namespace {

const char* const kStream = "10.9.0.30";

discovery::CameraRecord streamCamera()
{
    return testing_support::CameraBuilder()
        .currentIp(QLatin1StringView(kStream))
        .http(8080)
        .login("admin", "admin");
}

class EndlessAnswerE2eTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
};

} // namespace

TEST_F(EndlessAnswerE2eTest, RequestsEndWithTheKeptPartOfTheAnswer)
{
    discovery::CameraRecord camera = streamCamera();
    const http::CgiTarget target = http::CgiTarget::of(camera);

    // On a worker (HttpGet): only the result counts.
    EXPECT_EQ(http::SystemProbe(target), base::result::CONNECTION_SUCCESS);

    // The single-camera path: the first 102,400 bytes are the answer.
    QString answer;
    ASSERT_EQ(http::RunCgiRequest(target.url("channels.cgi", QStringLiteral("action=get")), nullptr,
                                  target.user, target.password, answer),
              0);
    EXPECT_EQ(answer.size(), 102'400);
    EXPECT_TRUE(answer.startsWith(QStringLiteral("frame=0123456789abcdef\n")));
    // A stream holds none of the keys a call needs.
    EXPECT_EQ(http::BasicNetworkGet(camera), base::result::kParameterMissing);

    // The camera streamed each of them, and it still answers its other CGIs.
    const QList<QJsonObject> lines = testing_support::authenticatedRequests("stream");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QJsonObject& line) {
                                return line.value(QStringLiteral("note")).toString() ==
                                       QStringLiteral("faults.endlessAnswers");
                            }),
              3);
    quint32 pages = 0;
    EXPECT_EQ(http::FeatureListGet(camera, pages), 0);
    EXPECT_EQ(pages, http::kOptionalPageDiscovery | http::kOptionalPageMsn);
}
