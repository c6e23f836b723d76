// No password reaches the diagnostic output: every request that carries one runs at the
// highest log level against each outcome, and the captured lines are searched for it.
#include "camera/CameraRecord.h"
#include "http/CgiTarget.h"
#include "http/MaskedUrl.h"
#include "http/MsnAccount.h"
#include "http/NativeCgi.h"
#include "http/ParamCgi.h"
#include "http/TestHttpServer.h"
#include "support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>

using http_test::TestHttpServer;

namespace {

// The login the answering server accepts. It and every other secret must never appear in any log
// line.
const char* const kLogin = "L0gin-Secret";
const char* const kWrongLogin = "Wr0ng-Secret";
// "&" and "?" inside a value must not end what is masked.
const QString kNewPassword = QStringLiteral("N3w?Pa55&Secret");
const QByteArray kMsnPassword = "Msn-Secret";
// The new password is searched for in two halves. Percent-encoding turns its ? and & into escapes,
// so an encoded leak would not match the whole string, but each half stays as written.
const QStringList kSecrets{QString::fromLatin1(kLogin), QString::fromLatin1(kWrongLogin),
                           QStringLiteral("N3w"), QStringLiteral("Pa55"),
                           QString::fromLatin1(kMsnPassword)};

// A labelled request to run against a record. The int result is ignored by the test, which looks
// only at the log.
struct NamedCall
{
    const char* name;
    std::function<int(discovery::CameraRecord&)> call;
};

// Every request of this layer that carries a password, in the URL, in the body or as login.
std::vector<NamedCall> callsWithPasswords()
{
    using discovery::CameraRecord;
    // Makes a call that sends the pwdgrp password query for one user. The groups answer decides
    // update or add, so the three uses below reach admin, a member and a new user.
    const auto pwdgrp = [](const char* user, QByteArrayView groups) {
        return [user, groups](CameraRecord& c) {
            return http::PwdgrpRequest(
                http::CgiTarget::of(c),
                http::PwdgrpPasswordQuery(QString::fromLatin1(user), kNewPassword, groups));
        };
    };
    return {
        {"users.cgi",
         [](CameraRecord& c) {
             QString answer;
             return http::PostCgi(http::CgiTarget::of(c), "users.cgi",
                                  http::UsersUpdateBody(QStringLiteral("admin"), kNewPassword),
                                  answer);
         }},
        {"pwdgrp.cgi administrator", pwdgrp("admin", {})},
        {"pwdgrp.cgi member", pwdgrp("guard", "camctrl=\"guard\"")},
        {"pwdgrp.cgi new user", pwdgrp("guest", {})},
        {"param.cgi probe",
         [](CameraRecord& c) { return http::ParamCredentialsProbe(http::CgiTarget::of(c)); }},
        {"param.cgi single-camera read",
         [](CameraRecord& c) {
             // Passes the record's own login, so under the refused outcome this read is refused
             // too.
             return http::ReadParamProperties(c, c.credentials.userName.text(),
                                              c.credentials.password.text());
         }},
        {"param.cgi worker read",
         [](CameraRecord& c) { return http::ReadParamPropertiesOnWorker(c); }},
        {"msn.cgi get",
         [](CameraRecord& c) {
             http::MsnAccount account;
             return http::MsnGet(c, account);
         }},
        {"msn.cgi set",
         [](CameraRecord& c) {
             http::MsnAccount account;
             account.account = "owner@example.invalid";
             account.password = kMsnPassword;
             return http::MsnSet(c, account);
         }},
    };
}

// Holds only an application and a log capture; each test builds its own servers.
class SecretLoggingTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::LogCapture m_log;
};

} // namespace

// Only values of password keys are replaced with ***: pwd, password, passwd,
// Network.PPPoE.Password and PWD, including an empty value. The ?x inside the first pwd value is
// masked with it. A key with no '=', a URL with no query, an empty pair from && and a second '='
// are all left as they are.
TEST(MaskedUrlTest, PasswordValuesAreMaskedAndNothingElse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h:80/cgi-bin/admin/pwdgrp.cgi?action=update&user=admin&pwd=n%26w?x",
         "http://h:80/cgi-bin/admin/pwdgrp.cgi?action=update&user=admin&pwd=***"},
        {"http://h/cgi-bin/users.cgi?action=update&username=a&password=b&privilege=1",
         "http://h/cgi-bin/users.cgi?action=update&username=a&password=***&privilege=1"},
        {"http://h/cgi-bin/msn.cgi?passwd=&account=a",
         "http://h/cgi-bin/msn.cgi?passwd=***&account=a"},
        {"http://h/p.cgi?action=update&Network.PPPoE.Password=s&PWD=t&pwd",
         "http://h/p.cgi?action=update&Network.PPPoE.Password=***&PWD=***&pwd"},
        {"http://h/cgi-bin/admin/pwdgrp.cgi", "http://h/cgi-bin/admin/pwdgrp.cgi"},
        {"http://h/cgi-bin/system.cgi?action=get&&user=x=y",
         "http://h/cgi-bin/system.cgi?action=get&&user=x=y"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(http::maskedUrl(QString::fromLatin1(url)), QString::fromLatin1(shown)) << url;
}

// Runs every password-carrying call against five outcomes. It then checks that a Start line was
// logged for each pair, that some pwdgrp line shows the masked pwd, and that no line holds any
// secret.
TEST_F(SecretLoggingTest, NoPasswordReachesTheLogWhateverTheOutcome)
{
    // Accepted and refused logins, a missing CGI, a failing one, nobody listening.
    TestHttpServer answering;
    answering.requireLogin("admin", kLogin);
    for (const char* path : {"/cgi-bin/users.cgi", "/cgi-bin/admin/pwdgrp.cgi",
                             "/cgi-bin/admin/param.cgi", "/cgi-bin/msn.cgi"})
        answering.setAnswer(path, "statusCode=0\npasswd=" + kMsnPassword + "\n");
    // missing has no answers set, so every CGI path is absent. failing answers each path with a
    // 500.
    TestHttpServer missing;
    TestHttpServer failing;
    for (const char* path : {"/cgi-bin/users.cgi", "/cgi-bin/admin/pwdgrp.cgi",
                             "/cgi-bin/admin/param.cgi", "/cgi-bin/msn.cgi"})
        failing.setAnswer(path, "broken\n", 500);
    discovery::CameraRecord unreachable = http_test::cameraOn(missing, "admin", kLogin);
    // Moving the record to port 9 gives the unreachable outcome, a port the test treats as having
    // nobody listening.
    unreachable.http.port = 9;
    const std::pair<const char*, discovery::CameraRecord> outcomes[] = {
        {"accepted", http_test::cameraOn(answering, "admin", kLogin)},
        {"refused", http_test::cameraOn(answering, "admin", kWrongLogin)},
        {"missing", http_test::cameraOn(missing, "admin", kLogin)},
        {"failing", http_test::cameraOn(failing, "admin", kLogin)},
        {"unreachable", unreachable},
    };
    const std::vector<NamedCall> calls = callsWithPasswords();
    for (const auto& [outcome, camera] : outcomes) {
        for (const NamedCall& named : calls) {
            // A fresh copy per call, because calls can write into the record; for example, the
            // single-camera read stores the login it was given.
            discovery::CameraRecord copy = camera;
            named.call(copy);
        }
    }

    // Every call was logged, and the pwdgrp.cgi lines show where the password was.
    EXPECT_EQ(m_log.linesStartingWith(QStringLiteral("Start ")).size(),
              qsizetype(std::size(outcomes) * calls.size()));
    EXPECT_FALSE(m_log.lines()
                     .filter(QStringLiteral("pwdgrp.cgi?action=update&user=admin&pwd=***"))
                     .isEmpty());
    for (const QString& line : m_log.lines()) {
        for (const QString& secret : kSecrets)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}
