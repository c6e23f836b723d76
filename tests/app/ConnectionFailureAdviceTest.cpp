// The connection-failure page's texts: the cause of the failure and the advice for the
// addressing that was asked for.
#include "app/rules/ConnectionFailureAdvice.h"

#include "base/ResultCodes.h"
#include "base/TextLookup.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using app::ConnectionFailure;
using app::ConnectionFailureAdvice;
using Choice = app::AddressingChoice;
using namespace Qt::StringLiterals;

namespace {

// Builds a failure with fixed recommended static settings and a fixed model name, so each test
// varies only the addressing choice and the result code. The default code is the timeout, which
// the warning test counts as a silent camera.
ConnectionFailure failure(Choice choice, int code = base::result::CONNECTION_TIMEOUT)
{
    ConnectionFailure result;
    result.choice = choice;
    result.modelName = QStringLiteral("TRVXA-001");
    result.resultCode = code;
    result.recommended.ipAddress.assign("192.168.1.57");
    result.recommended.subnetMask.assign("255.255.255.0");
    result.recommended.gateway.assign("192.168.1.1");
    result.recommended.dns1.assign("192.168.1.2");
    result.recommended.dns2.assign("8.8.8.8");
    return result;
}

} // namespace

// The advice kind follows the addressing choice. Static addressing lists the recommended settings,
// DHCP gives numbered checks, and PPPoE or Simple mode gives no advice. secondLineRaise takes a
// different value for each kind: 0, 35 and 132.
TEST(ConnectionFailureAdviceTest, AdviceFollowsTheAddressingAskedFor)
{
    const base::TextLookup builtIn;
    const ConnectionFailureAdvice staticAdvice =
        app::connectionFailureAdvice(failure(Choice::StaticIp), builtIn);
    EXPECT_EQ(staticAdvice.kind, ConnectionFailureAdvice::Kind::StaticSettings);
    // The static advice is the warning line, a blank line, then one "Label: value" line per
    // recommended setting, with DNS2 last and no trailing newline.
    EXPECT_EQ(staticAdvice.advice,
              u"IP Camera(TRVXA-001) has no response, the following settings are recommended\n\n"
              u"IP Address: 192.168.1.57\nSubnet Mask: 255.255.255.0\nGateway: 192.168.1.1\n"
              u"DNS1: 192.168.1.2\nDNS2: 8.8.8.8");
    EXPECT_EQ(staticAdvice.secondLineRaise, 0);

    const ConnectionFailureAdvice dhcp =
        app::connectionFailureAdvice(failure(Choice::Dhcp), builtIn);
    EXPECT_EQ(dhcp.kind, ConnectionFailureAdvice::Kind::DhcpChecks);
    const QStringList lines = dhcp.advice.split(u'\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"IP Camera(TRVXA-001) has no response, please check");
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].startsWith(u"1. If your router"));
    EXPECT_TRUE(lines[3].contains(u"192.168.1.100"));
    EXPECT_EQ(dhcp.secondLineRaise, 35);

    // The loop variable is a copy so simpleMode can be set per case. The PPPoE case keeps
    // simpleMode false and the static case sets it true, so both PPPoE and Simple mode are shown
    // to suppress the advice.
    for (ConnectionFailure none : {failure(Choice::Pppoe), failure(Choice::StaticIp)}) {
        none.simpleMode = none.choice == Choice::StaticIp;
        const ConnectionFailureAdvice advice = app::connectionFailureAdvice(none, builtIn);
        EXPECT_EQ(advice.kind, ConnectionFailureAdvice::Kind::None);
        EXPECT_TRUE(advice.advice.isEmpty());
        EXPECT_EQ(advice.secondLineRaise, 132);
    }
}

// The cause depends on the result code. The same DHCP choice gives different causes for a timeout
// and a config error. A wrong password keeps its cause in Simple mode, where the advice itself is
// empty.
TEST(ConnectionFailureAdviceTest, CauseIsTheTextOfTheResultCode)
{
    const base::TextLookup builtIn;
    const QString silent = app::connectionFailureAdvice(
                               failure(Choice::Dhcp, base::result::CONNECTION_TIMEOUT), builtIn)
                               .cause;
    const QString refused =
        app::connectionFailureAdvice(failure(Choice::Dhcp, base::result::CONFIG_ERROR), builtIn)
            .cause;
    EXPECT_EQ(silent, u"Fail to configure network. Please verify your IP settings.");
    EXPECT_EQ(refused, u"Config IP error!");
    ConnectionFailure simple = failure(Choice::StaticIp, base::result::kWrongPassword);
    simple.simpleMode = true;
    EXPECT_EQ(app::connectionFailureAdvice(simple, builtIn).cause,
              u"Please enter the correct username and password.")
        << "the cause shows in Simple mode too";
}

// The warning says whether the camera stayed silent or answered and refused the new
// addressing, from the result code the configuration ended with.
TEST(ConnectionFailureAdviceTest, WarningTellsSilenceFromRefusal)
{
    namespace result = base::result;
    const base::TextLookup builtIn;
    struct Case
    {
        int code;
        bool answered;
    };
    // The codes fall into two groups. Pending, timeout and no matching adapter mean the camera
    // never answered. Every other code, including the unknown -999, counts as an answer that
    // refused the settings.
    const Case cases[] = {
        {result::kPending, false},           {result::CONNECTION_TIMEOUT, false},
        {result::kNoMatchingAdapter, false}, {result::CONNECTION_ILLEGAL_IP, true},
        {result::kParameterWrong, true},     {result::kWrongPassword, true},
        {result::CONFIG_ERROR, true},        {-999, true},
    };
    for (const Case& c : cases) {
        const QString dhcp =
            app::connectionFailureAdvice(failure(Choice::Dhcp, c.code), builtIn).advice;
        const QString staticSettings =
            app::connectionFailureAdvice(failure(Choice::StaticIp, c.code), builtIn).advice;
        const QString dhcpWarning =
            c.answered ? u"IP Camera(TRVXA-001) refused the new settings, please check"_s
                       : u"IP Camera(TRVXA-001) has no response, please check"_s;
        const QString staticWarning =
            c.answered ? u"IP Camera(TRVXA-001) refused the new settings, the following settings "
                         u"are recommended"_s
                       : u"IP Camera(TRVXA-001) has no response, the following settings are "
                         u"recommended"_s;
        // section(u'\n', 0, 0) takes only the first line, so only the warning is compared here.
        // The next check shows the recommended address is listed whichever warning came first.
        EXPECT_EQ(dhcp.section(u'\n', 0, 0), dhcpWarning) << c.code;
        EXPECT_EQ(staticSettings.section(u'\n', 0, 0), staticWarning) << c.code;
        EXPECT_TRUE(staticSettings.contains(u"\nIP Address: 192.168.1.57\n")) << c.code;
    }
}

// When the search found no free address, the recommendation says so instead of an empty
// address; the other settings are still recommended.
TEST(ConnectionFailureAdviceTest, FullSubnetIsSaidInsteadOfAnEmptyAddress)
{
    const base::TextLookup builtIn;
    ConnectionFailure full = failure(Choice::StaticIp);
    // An empty recommended address stands for a search that found no free host.
    full.recommended.ipAddress.assign("");
    const QStringList lines = app::connectionFailureAdvice(full, builtIn).advice.split(u'\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], u"IP Address: no free address found in this subnet");
    EXPECT_EQ(lines[3], u"Subnet Mask: 255.255.255.0");
}

// A translated text is not a format: only its "%s" takes the value, anything else that
// looks like a directive stays as written.
TEST(ConnectionFailureAdviceTest, LanguageTextsTakeTheirValueByPosition)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Setup_XX.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The warning text holds two "%s" plus "%d" and "%n". The expected result shows that the model
    // name replaces only the first "%s", and the rest stay as written.
    file.write("[ConnectionFailurePage]\n"
               "DHCPWarningLabel=Kamera %s antwortet nicht (100%d %n %s)\n"
               "StaticIPIPLabel=Adresse\n");
    file.close();
    base::TextLookup translated;
    translated.setLanguageFile(path);

    ConnectionFailure dhcp = failure(Choice::Dhcp);
    // The model name itself contains "%s" and "%1". They must come through literally, so the
    // inserted value is not read as a format either.
    dhcp.modelName = QStringLiteral("Cam %s %1");
    EXPECT_TRUE(app::connectionFailureAdvice(dhcp, translated)
                    .advice.startsWith(u"Kamera Cam %s %1 antwortet nicht (100%d %n %s)\n"));
    // "Adresse" replaces the whole address line. No address is appended because this text has no
    // placeholder.
    EXPECT_TRUE(app::connectionFailureAdvice(failure(Choice::StaticIp), translated)
                    .advice.contains(u"\nAdresse\n"))
        << "a text without a placeholder stays as it is";
}
