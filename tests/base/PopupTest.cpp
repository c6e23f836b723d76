/*
 * Tests base::Popup, which for an error code writes one diagnostic line and shows a caption and
 * text through a presenter. The fixture points a TextLookup at a Setup_EN.ini path inside a
 * temporary folder. That file is absent unless a test writes it, so Popup falls back to its
 * built-in texts. RecordingPopups records each popup as its caption, " | " and its text, and
 * LogCapture collects the diagnostic lines for comparison.
 */
#include "base/Popup.h"

#include "base/DiagnosticLog.h"
#include "base/PopupPresenter.h"
#include "base/TextLookup.h"
#include "support/FakePresenters.h"
#include "support/LogCapture.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QTemporaryDir>

namespace {

class PopupTest : public ::testing::Test
{
protected:
    // The path is set once in the constructor, so a test changes the texts only by writing the
    // file.
    PopupTest() { m_texts.setLanguageFile(m_folder.filePath(QStringLiteral("Setup_EN.ini"))); }

    testing_support::LogCapture m_log;
    QTemporaryDir m_folder;
    base::TextLookup m_texts;
    testing_support::RecordingPopups m_presenter{
        testing_support::RecordingPopups::Keep::CaptionAndText};
};

const QString kConfigureFailed =
    QStringLiteral("Fail to configure network. Please verify your IP settings.");
const QString kLoginFailed = QStringLiteral("Please enter the correct username and password.");

} // namespace

TEST_F(PopupTest, EachCodeLogsItsLineAndShowsItsBuiltInText)
{
    struct Case
    {
        int code;
        const char* logLine;
        QString text;
    };
    // Codes -1, -2, -4 and -5 and -101 to -103 all show kConfigureFailed but log different lines.
    // Codes with no entry of their own, here 7, -3 and -999, log Config Error and show Config
    // error!.
    const Case cases[] = {
        {-1, "Connect Error - time out\r\n", kConfigureFailed},
        {-2, "Connect Error - time out\r\n", kConfigureFailed},
        {-4, "Connect Error - no specified network card (client)\r\n", kConfigureFailed},
        {-5, "Connect Error - get illegal ip (192.168.1.245)\r\n", kConfigureFailed},
        {-101, "Connect Error - cgi file doesn't exist\r\n", kConfigureFailed},
        {-102, "Connect Error - parameter doesn't exist\r\n", kConfigureFailed},
        {-103, "Connect Error - parameter is wrong\r\n", kConfigureFailed},
        {-200, "Connect Error - domain name used\r\n",
         QStringLiteral("Sorry! This domain name has been used. Please reenter.")},
        {-201, "Connect Error - IPCam can't connect by others PC/NB\r\n",
         QStringLiteral("Sorry, the setting is failed!  Click \"skip\" to leave out this "
                        "setting, or reenter again!")},
        {-301, "Connect Error - wrong ID\r\n", kLoginFailed},
        {-302, "Connect Error - wrong password\r\n", kLoginFailed},
        {-303, "Connect Error - not enough privilege\r\n", kLoginFailed},
        {-401, "Connect Error - Config IP Error\r\n", QStringLiteral("Config IP error!")},
        {-999, "Connect Error - Config Error\r\n", QStringLiteral("Config error!")},
        {7, "Connect Error - Config Error\r\n", QStringLiteral("Config error!")},
        {-3, "Connect Error - Config Error\r\n", QStringLiteral("Config error!")},
    };
    for (const Case& c : cases) {
        const qsizetype logged = m_log.lines().size();
        m_presenter.shown.clear();
        // Popup returns true in every case here, unknown codes included.
        EXPECT_TRUE(base::Popup(c.code, m_texts, m_presenter));
        // Each call must add exactly one log line, counted from the size taken before the call.
        EXPECT_EQ(m_log.lines().mid(logged), QStringList{QString::fromLatin1(c.logLine)}) << c.code;
        EXPECT_EQ(m_presenter.shown, QStringList{QStringLiteral("LumerisWizard | ") + c.text})
            << c.code;
    }
}

TEST_F(PopupTest, TextComesFromTheLanguageFileCutTo259Characters)
{
    const QString longText(300, u'y');
    // The file is written as UTF-16LE with a byte-order mark. Code -2 shows STR8's text, and 12, a
    // code with no text of its own, shows str31's 300 characters cut to the first 259.
    testing_support::writeFile(
        m_texts.languageFile(),
        testing_support::utf16LeWithBom(
            QStringLiteral("[UI_PopupMessage]\r\nSTR8=Netz fehlgeschlagen\r\n"
                           "str31=") +
            longText + QStringLiteral("\r\n")));
    base::Popup(-2, m_texts, m_presenter);
    base::Popup(12, m_texts, m_presenter);
    base::Popup(-401, m_texts, m_presenter); // key missing from the file: built-in text
    EXPECT_EQ(m_presenter.shown,
              (QStringList{QStringLiteral("LumerisWizard | Netz fehlgeschlagen"),
                           QStringLiteral("LumerisWizard | ") + longText.left(259),
                           QStringLiteral("LumerisWizard | Config IP error!")}));
}

TEST_F(PopupTest, DiagnosticLineNeedsLevelTwo)
{
    // At level 1 the diagnostic line is dropped but the popup is still shown, so logging and
    // display are gated separately.
    base::DiagnosticLog::instance().setLevel(1);
    base::Popup(-2, m_texts, m_presenter);
    EXPECT_TRUE(m_log.lines().isEmpty());
    EXPECT_EQ(m_presenter.shown.size(), 1);
}
