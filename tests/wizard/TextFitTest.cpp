// The window in each language: the welcome page's language list switches to it, and then
// every page (and the login dialog) shows each text whole in its control, with the real
// skin, language files and fonts. Each page is saved as screenshots/languages/
// <language>-<page>.png for review.
#include "TextFit.h"

#include "app/controller/WaitingStep.h"
#include "app/flows/SelectBatchPageFlow.h"
#include "app/rules/ConnectionFailureAdvice.h"
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/AppIdentity.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "batch/UploadProgressTexts.h"
#include "camera/CameraRecord.h"
#include "pages/batch/ImportCameraPage.h"
#include "pages/CongratulationPage.h"
#include "pages/ConnectionFailurePage.h"
#include "pages/EnglishTexts.h"
#include "pages/LoginDialog.h"
#include "pages/NetworkPage.h"
#include "pages/SearchPage.h"
#include "pages/StaticIpPage.h"
#include "pages/WelcomePage.h"
#include "platform/IniReader.h"
#include "platform/SettingsStore.h"
#include "support/CameraBuilder.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CODrawCombo.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTextProgressPage.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"
#include "ui/SkinResources.h"
#include "wizard/WizardPages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSet>
#include <QTest>

namespace {

using app::PageId;

// Screenshots and language files are built by appending names straight to these folder texts.
const QString kProgramFolder = QStringLiteral(PROGRAM_FOLDER);
const QString kScreenshotFolder = QStringLiteral(SCREENSHOT_DIR "/languages/");
// Every parameter starts under the same system language, so only chooseLanguage changes the
// window's language.
constexpr quint16 kEnglishSystem = 0x0409;

// code picks Setup_<code>.ini and the screenshot prefix. id is the language id the application
// must hold after the switch. name is the entry findText looks for in the welcome page's list.
struct Language
{
    const char* code;
    qint32 id;
    const char* name; // as the language list names it, UTF-8
};

// Test names and messages show the language by its code.
void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.code;
}

struct ShownPage
{
    PageId id;
    const char* name;
};

// The pages shown, in this order, by the text-fit and the title/footer tests; name is used in
// screenshot file names and failure messages.
constexpr ShownPage kPages[] = {
    {PageId::Welcome, "welcome"},
    {PageId::HardwareGuide1, "guide1"},
    {PageId::HardwareGuide2, "guide2"},
    {PageId::HardwareGuide3, "guide3"},
    {PageId::SelectMode, "mode"},
    {PageId::Search, "search"},
    {PageId::Network, "network"},
    {PageId::StaticIp, "static-ip"},
    {PageId::ConnectionFailure, "connection-failure"},
    {PageId::Congratulation, "congratulation"},
    {PageId::InternetDiscovery, "internet-discovery"},
    {PageId::MsnSetting, "msn"},
    {PageId::SelectBatch, "select-batch"},
    {PageId::ExportCamera, "export"},
    {PageId::ImportCamera, "import"},
    {PageId::BatchResult, "batch-result"},
};

QString joined(const QStringList& lines)
{
    // One overflow per line; an empty list gives an empty string, so one EXPECT_EQ against
    // QString() prints every overflow at once.
    return lines.join(u'\n');
}

struct ShownText
{
    QRect place;
    QString text;
};

// The texts a page shows in labels (not on buttons), where it shows them.
QList<ShownText> shownLabels(const QWidget& page)
{
    // geometry() is in the parent's coordinates.
    QList<ShownText> labels;
    for (const QWidget* widget : page.findChildren<const QWidget*>()) {
        if (!widget->isVisibleTo(&page))
            continue;
        // Skinned button pictures are left out; only non-button pictures and QLabels count as
        // shown texts.
        if (const auto* picture = qobject_cast<const ui::CfkPicture*>(widget);
            picture && !picture->isButton())
            labels.append({picture->geometry(), picture->look().style.text});
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            labels.append({label->geometry(), label->text()});
    }
    return labels;
}

// A title in the header band: a line of heading size where the header's title sits.
bool hasTitle(const QList<ShownText>& labels)
{
    // A label counts as the title when its text is not blank, its top is between 24 and 48, its
    // left is between 40 and 96 and it is at least 24 high. A label at (60,30) sized 300x28
    // counts; the same label 20 high does not.
    return std::any_of(labels.begin(), labels.end(), [](const ShownText& label) {
        return !label.text.trimmed().isEmpty() && label.place.top() >= 24 &&
               label.place.top() <= 48 && label.place.left() >= 40 && label.place.left() <= 96 &&
               label.place.height() >= 24;
    });
}

// The footer band's line that says exactly that text, or one that contains it.
bool footerShows(const QList<ShownText>& labels, const QString& text, bool whole)
{
    return std::any_of(labels.begin(), labels.end(), [&](const ShownText& label) {
        // The footer band is anything whose top is at 412 or lower on the page. whole asks for
        // exact equality; otherwise the text only has to be part of the line.
        return label.place.top() >= 412 && (whole ? label.text == text : label.text.contains(text));
    });
}

class LanguageWindowTest : public ::testing::TestWithParam<Language>
{
protected:
    LanguageWindowTest()
    {
        // Every page must be added to the host before any page can be shown.
        wizard::addWizardPages(m_host, m_skin, m_session);
        QDir().mkpath(kScreenshotFolder);
    }
    ~LanguageWindowTest() override { base::clearStopRequest(); }

    pages::WelcomePage& welcome()
    {
        // Relies on the host keeping a WelcomePage for the welcome id.
        return *static_cast<pages::WelcomePage*>(m_host.page(PageId::Welcome));
    }

    // Picks the language in the welcome page's list with the keyboard, as a user would.
    void chooseLanguage(const QString& name)
    {
        ui::CODrawCombo& languages = welcome().languageList();
        // findText gives -1 for a name the list does not hold, and the assertion stops the test
        // there.
        const int row = languages.findText(name);
        ASSERT_GE(row, 0) << name.toStdString() << " is not offered";
        languages.setFocus();
        // One arrow key per step until the row is current: from row 0 to row 2 this takes two
        // Downs, passing through row 1. Each step moves the index by exactly one, so the loop
        // ends. When the row is already current, no key is sent.
        while (languages.currentIndex() != row)
            QTest::keyClick(&languages, languages.currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    }

    // Controls a page shows only in some states (a camera that can keep its addressing or
    // dials PPPoE, no free address to propose, the recorder's buttons): shown here so that
    // their texts are checked too.
    void revealStateDependentControls(PageId id)
    {
        // These controls are shown directly, without the states that would show them; the other
        // pages are left as they are.
        if (id == PageId::Network) {
            auto* page = static_cast<pages::NetworkPage*>(m_host.page(id));
            page->radio(app::NetworkPageFlow::Choice::KeepCurrent).show();
            page->radio(app::NetworkPageFlow::Choice::Pppoe).show();
        }
        if (id == PageId::StaticIp)
            static_cast<pages::StaticIpPage*>(m_host.page(id))->noFreeAddressNote().show();
        if (id == PageId::Congratulation) {
            auto* page = static_cast<pages::CongratulationPage*>(m_host.page(id));
            page->recorderButton().show();
            page->inactiveRecorderButton().show();
        }
    }

    // A selected camera whose name, model, address and web address are as long as they
    // come.
    void selectCameraWithLongNames()
    {
        // The camera's name, model, address and port are as long as the fields allow; 65535 is the
        // largest port, five digits.
        const discovery::CameraRecord camera = testing_support::CameraBuilder()
                                                   .mac("00:11:22:33:44:0A")
                                                   .model("TRVXA-001-WWW")
                                                   .name("Warehouse gate north WW")
                                                   .ip(QStringLiteral("198.51.100.200"))
                                                   .http(65535);
        m_session.controller().cameras().insertOrUpdate(camera);
        // Selected by the MAC of the record just inserted, so the congratulation page has a camera
        // to name.
        m_session.controller().selectCamera(camera.macAddress());
    }

    QString languageText(const char* section, const QString& key) const
    {
        // Read straight from the parameter's language file rather than through the session, as an
        // independent reference. The empty default means a missing key reads as empty, which the
        // callers assert against where it matters.
        return platform::readIniString(
            kProgramFolder + QStringLiteral("Setup_%1.ini").arg(QLatin1String(GetParam().code)),
            QString::fromLatin1(section), key, QString(), 1024);
    }

    void save(QWidget& shown, const char* pageName) const
    {
        // For example "de-search.png": the lower-cased code, then the page name.
        const QString file =
            kScreenshotFolder +
            QStringLiteral("%1-%2.png")
                .arg(QString::fromLatin1(GetParam().code).toLower(), QString::fromLatin1(pageName));
        EXPECT_TRUE(shown.grab().save(file)) << file.toStdString();
    }

    int m_argc = 0;
    // QApplication keeps a reference to argc, so m_argc is declared first and outlives it. The
    // members are built in declaration order, so the application exists before any widget.
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    // The version given here is the text the footer test looks for.
    app::WizardSession m_session{m_fixture.sessionSetup(
        {.environment =
             app::ApplicationState::Environment{.programFolder = kProgramFolder,
                                                .systemLanguageId = kEnglishSystem,
                                                .productVersion = QStringLiteral("v1.2.3.4")}})};
    app::ResourceLibrary m_library;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_library)};
    // Destroyed in reverse order, so the host and its pages go before the session they were built
    // on.
    ui::PageHost m_host{m_session};
};

TEST_P(LanguageWindowTest, TheLanguageListSwitchesTheWindowToIt)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    // Picking the row alone has to switch the application's language.
    EXPECT_EQ(m_session.application().languageId(), GetParam().id);
    // The Start button's text must be the one the file gives, which shows the texts were reloaded.
    EXPECT_EQ(welcome().startButton().look().style.text,
              languageText("WelcomePage", QStringLiteral("LabelStart")));

    // The open list: each language shows a picture of its own.
    ui::CODrawCombo& languages = welcome().languageList();
    QSet<int> pictures;
    for (int row = 0; row < languages.count(); ++row)
        pictures.insert(languages.itemData(row).toInt());
    EXPECT_EQ(pictures.size(), languages.count());
    languages.showPopup();
    // The open list draws in a popup window of its own, so that window is the one saved.
    save(*languages.view()->window(), "language-list");
    languages.hidePopup();
}

TEST_P(LanguageWindowTest, EveryPageShowsItsTextsWhole)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    platform::SettingsStore().writeDword(platform::SettingsRoot::LocalMachine, base::productKey(),
                                         u"Model",
                                         1); // the mode page offers Mass Deployment
    selectCameraWithLongNames();             // the congratulation page names it
    for (const ShownPage& page : kPages) {
        m_host.showPage(page.id);
        // Revealed after the page is shown, so these controls are measured as visible within it.
        revealStateDependentControls(page.id);
        ui::SkinnedWindow& shown = *m_host.page(page.id);
        save(shown, page.name);
        EXPECT_EQ(joined(wizard_test::overflowingTexts(shown)), QString()) << page.name;
    }
    // The login dialog is never shown: isVisibleTo measures its children as they would appear once
    // it shows.
    pages::LoginDialog login(m_skin, m_session.texts(), m_fixture.popups);
    save(login, "login");
    EXPECT_EQ(joined(wizard_test::overflowingTexts(login)), QString()) << "login";
}

// Every page has its title in the header, and the footer's version and copyright unless
// its footer band holds buttons (the export and the result page).
TEST_P(LanguageWindowTest, EveryPageHasATitleAndAFooter)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    // These pages still need a title; only the footer check is skipped for them.
    const std::initializer_list<PageId> buttonFooters = {PageId::ExportCamera, PageId::BatchResult};
    for (const ShownPage& page : kPages) {
        m_host.showPage(page.id);
        const QList<ShownText> labels = shownLabels(*m_host.page(page.id));
        EXPECT_TRUE(hasTitle(labels)) << page.name;
        if (std::find(buttonFooters.begin(), buttonFooters.end(), page.id) != buttonFooters.end())
            continue;
        // The version must fill its footer line exactly.
        EXPECT_TRUE(footerShows(labels, QStringLiteral("v1.2.3.4"), true)) << page.name;
        EXPECT_TRUE(footerShows(labels, QStringLiteral("Talvenor"), false)) << page.name;
    }
}

// The advice the failure page gives for each addressing the user may have asked for.
TEST_P(LanguageWindowTest, TheConnectionFailureAdviceFitsForEachAddressing)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    m_host.showPage(PageId::ConnectionFailure);
    auto& page =
        *static_cast<pages::ConnectionFailurePage*>(m_host.page(PageId::ConnectionFailure));
    // Filled in once; each case below overwrites only the choice, the result code and the
    // recommended address.
    app::ConnectionFailure failure;
    failure.modelName = QStringLiteral("TRVXA-001");
    failure.resultCode = base::result::CONNECTION_TIMEOUT;
    failure.recommended.ipAddress.assignTerminated("198.51.100.200");
    failure.recommended.subnetMask.assignTerminated("255.255.255.0");
    failure.recommended.gateway.assignTerminated("198.51.100.254");
    failure.recommended.dns1.assignTerminated("198.51.100.253");
    failure.recommended.dns2.assignTerminated("198.51.100.252");
    using Choice = app::NetworkPageFlow::Choice;
    // Static and DHCP addressing, each with a timeout and with a configuration error. The last
    // case is static addressing with an empty recommended address.
    const struct
    {
        Choice choice;
        int code;
        const char* address;
        const char* name;
    } cases[] = {
        {Choice::StaticIp, base::result::CONNECTION_TIMEOUT, "198.51.100.200",
         "connection-failure-static"},
        {Choice::Dhcp, base::result::CONNECTION_TIMEOUT, "", "connection-failure-dhcp"},
        {Choice::StaticIp, base::result::CONFIG_ERROR, "198.51.100.200",
         "connection-failure-static-refused"},
        {Choice::Dhcp, base::result::CONFIG_ERROR, "", "connection-failure-dhcp-refused"},
        {Choice::StaticIp, base::result::CONFIG_ERROR, "", "connection-failure-static-full"},
    };
    for (const auto& c : cases) {
        failure.choice = c.choice;
        failure.resultCode = c.code;
        failure.recommended.ipAddress.assignTerminated(c.address);
        // The advice is built from the failure and the current language's texts before it is
        // shown, saved and measured.
        page.showAdvice(app::connectionFailureAdvice(failure, m_session.texts()));
        save(page, c.name);
        EXPECT_EQ(joined(wizard_test::overflowingTexts(page)), QString()) << c.name;
    }
}

// The firmware upgrade shows its own description and the firmware choice on the import page.
TEST_P(LanguageWindowTest, TheImportPageFitsForAFirmwareUpgrade)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    // Choosing the upgrade task before the import page shows is what brings up the firmware choice
    // that is checked below.
    m_session.selectBatchPage().next(app::BatchTask::Upgrade); // no file chosen
    m_host.showPage(PageId::ImportCamera);
    ui::SkinnedWindow& page = *m_host.page(PageId::ImportCamera);
    save(page, "import-upgrade");
    EXPECT_EQ(joined(wizard_test::overflowingTexts(page)), QString());
    EXPECT_TRUE(static_cast<pages::ImportCameraPage&>(page).firmwareHint().isVisibleTo(&page));
}

// The status lines of a Mass Deployment run, with the largest counts, in its progress window.
TEST_P(LanguageWindowTest, TheProgressLinesFitTheProgressWindow)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    m_host.showPage(PageId::ImportCamera);
    ui::CTextProgressPage& progress =
        static_cast<pages::ImportCameraPage*>(m_host.page(PageId::ImportCamera))->progressWindow();
    // ProgressText1 to ProgressText5. Every %d becomes 999, so "%d of %d" is measured as "999 of
    // 999".
    for (int step = 1; step <= 5; ++step) {
        const QString line =
            languageText("ImportCameraPage", QStringLiteral("ProgressText%1").arg(step))
                .replace(QStringLiteral("%d"), QStringLiteral("999"));
        // An empty line would fit trivially, so a missing key stops the test instead.
        ASSERT_FALSE(line.isEmpty()) << step;
        progress.setStatusText(line);
        EXPECT_EQ(joined(wizard_test::overflowingTexts(progress)), QString()) << step;
    }
    // An upgrade's line while its images go out.
    const QString uploading =
        batch::uploadProgressText(m_session.texts(),
                                  languageText("ImportCameraPage", QStringLiteral("ProgressText4"))
                                      .replace(QStringLiteral("%d"), QStringLiteral("999")),
                                  100);
    progress.setStatusText(uploading);
    EXPECT_EQ(joined(wizard_test::overflowingTexts(progress)), QString())
        << uploading.toStdString();
}

// Each step line of the waiting window, with a camera's name or address as long as a site's
// usually are, shows whole and comes from the language file.
TEST_P(LanguageWindowTest, TheWaitingStepsFitTheWaitingWindow)
{
    m_host.showPage(PageId::Welcome);
    chooseLanguage(QString::fromUtf8(GetParam().name));
    m_host.showPage(PageId::Search);
    ui::CProgressBarPage& waiting =
        static_cast<pages::SearchPage*>(m_host.page(PageId::Search))->progressWindow();
    using app::WaitingStep;
    struct Step
    {
        WaitingStep step;
        const char* key;
        const char* detail;
    };
    // Each waiting step, the key of its text in the WaitingSteps section and the detail that fills
    // %1; an empty detail leaves %1 replaced by nothing.
    const Step steps[] = {
        {WaitingStep::Searching, "Searching", ""},
        {WaitingStep::CheckingLogin, "CheckingLogin", "Lobby North"},
        {WaitingStep::ReadingSettings, "ReadingSettings", ""},
        {WaitingStep::FindingFreeAddress, "FindingFreeAddress", ""},
        {WaitingStep::CheckingAddress, "CheckingAddress", "192.168.10.200"},
        {WaitingStep::GivingAddress, "GivingAddress", "192.168.10.200"},
        {WaitingStep::SwitchingToDhcp, "SwitchingToDhcp", ""},
        {WaitingStep::WaitingForCamera, "WaitingForCamera", ""},
        {WaitingStep::CheckingName, "CheckingName", "lobby-north"},
        {WaitingStep::SavingSettings, "SavingSettings", ""},
        {WaitingStep::CheckingNewAddresses, "CheckingNewAddresses", ""},
    };
    for (const Step& step : steps) {
        const QString detail = QString::fromLatin1(step.detail);
        // Setting a step must show the waiting window by itself; nothing here shows it.
        m_session.controller().setWaiting(step.step, detail);
        QString expected = languageText("WaitingSteps", QString::fromLatin1(step.key));
        ASSERT_FALSE(expected.isEmpty()) << step.key;
        // Every %1 in the file's text is replaced, matching the line the window is expected to
        // hold.
        expected.replace(QStringLiteral("%1"), detail);
        ASSERT_TRUE(waiting.isVisible()) << step.key;
        EXPECT_EQ(waiting.stepText(), expected);
        // stepText holds the full line and shownStepText what is drawn; the two are equal only
        // when nothing was shortened to fit.
        EXPECT_EQ(waiting.shownStepText(), expected) << "shortened";
        if (step.step == WaitingStep::GivingAddress)
            save(waiting, "waiting");
    }
    // Ending the wait must hide the window again.
    m_session.controller().endWaiting();
    EXPECT_FALSE(waiting.isVisible());
}

// Test names are the language codes; the ids are what the application must hold after each switch.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindowTest,
                         ::testing::Values(Language{"EN", 9, "English"},
                                           Language{"DE", 7, "Deutsch"},
                                           Language{"FR", 12, "Français"},
                                           Language{"ES", 10, "Español"}),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
