// The pages before the search: Start with and without the hardware guide, Back and Next
// through the guide, the language change and the mode choices, with the real skin and the
// English language file. Each page passed is saved under screenshots/pages/ for review.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "base/StopRequest.h"
#include "EnglishTexts.h"
#include "pages/HardwareGuidePage.h"
#include "pages/SelectModePage.h"
#include "pages/WelcomePage.h"
#include "platform/SettingsStore.h"
#include "support/LanguageFolder.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CODrawCombo.h"
#include "ui/CTransparentCheckBox.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using app::PageId;
using page_test::englishFile;
using platform::SettingsRoot;
using testing_support::LanguageFolder;

namespace {

// The settings key read directly through m_store: Skip and LangID under the current user, Model
// under the machine.
const QString kProductKey = QStringLiteral("Software\\Talvenor\\Lumeris");

// The English file with a few texts in German: places and fonts stay the same.
QByteArray germanFile()
{
    // Each pair replaces the start of a key=value line; if an English text ever changed, that line
    // would stay English and the check on "Der Kamera liegt" would fail.
    QByteArray text = englishFile();
    const std::pair<const char*, const char*> translations[] = {
        {"L1=Welcome", "L1=Willkommen"},
        {"LabelStart=Start", "LabelStart=Los"},
        {"L2=The camera comes with a network cable.", "L2=Der Kamera liegt ein Netzwerkkabel bei."},
        {"SimpleModeRadio=Simple Mode", "SimpleModeRadio=Einfacher Modus"}};
    // QByteArray::replace changes every occurrence, not only the first.
    for (const auto& [english, german] : translations)
        text.replace(english, german);
    return text;
}

class StartPagesTest : public ::testing::Test
{
protected:
    StartPagesTest()
    {
        // Only the welcome page, one guide page per step and the mode page are registered;
        // requests for Search or SelectBatch are recorded, but the host has no page to show for
        // them.
        m_host.addPage(PageId::Welcome, std::make_unique<pages::WelcomePage>(m_skin, m_session));
        // Steps count from 1 to kStepCount; expectInFront assumes pageOfStep maps them to
        // HardwareGuide1 to HardwareGuide3.
        for (int step = 1; step <= app::HardwareGuideFlow::kStepCount; ++step)
            m_host.addPage(app::HardwareGuideFlow::pageOfStep(step),
                           std::make_unique<pages::HardwareGuidePage>(m_skin, m_session, step));
        m_host.addPage(PageId::SelectMode,
                       std::make_unique<pages::SelectModePage>(m_skin, m_session));
        // Records every page asked for, including those the host cannot show.
        QObject::connect(&m_session, &app::WizardSession::pageRequested,
                         [this](PageId page) { m_requested.append(page); });
        // Search requests are counted apart from page requests, so the tests can tell a mode
        // choice that starts a search from one that only changes page.
        QObject::connect(&m_session.selectModePage(), &app::SelectModePageFlow::searchRequested,
                         [this] { ++m_searchRequests; });
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
    }
    ~StartPagesTest() override { base::clearStopRequest(); }

    // The cast holds only because the constructor registered that page type under the id.
    template <typename Page> Page& page(PageId id) { return *static_cast<Page*>(m_host.page(id)); }
    pages::WelcomePage& welcome() { return page<pages::WelcomePage>(PageId::Welcome); }
    pages::HardwareGuidePage& guide(int step)
    {
        return page<pages::HardwareGuidePage>(app::HardwareGuideFlow::pageOfStep(step));
    }
    pages::SelectModePage& modePage() { return page<pages::SelectModePage>(PageId::SelectMode); }

    // The page in front now is the expected one; its picture is saved as
    // <test>-<step>-<page>.png.
    void expectInFront(PageId expected, const char* pageName)
    {
        // An ASSERT inside this helper returns from the helper alone; the test itself goes on.
        ASSERT_EQ(m_host.currentPage(), expected) << pageName;
        ui::SkinnedWindow* shown = m_host.page(expected);
        EXPECT_TRUE(shown->isVisible()) << pageName;
        // Every other registered page must be hidden, so two pages in front at once is caught.
        for (const PageId other : {PageId::Welcome, PageId::HardwareGuide1, PageId::HardwareGuide2,
                                   PageId::HardwareGuide3, PageId::SelectMode}) {
            EXPECT_EQ(m_host.page(other)->isVisible(), other == expected) << pageName;
        }
        // The count makes repeated pages distinct: the second shot of the first test is saved as
        // StartWithTheBoxClearLeadsThroughTheGuideToTheModePage-2-guide1.png under the pages
        // folder.
        const QString name =
            QStringLiteral("%1/pages/%2-%3-%4.png")
                .arg(QStringLiteral(SCREENSHOT_DIR),
                     QString::fromLatin1(
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .arg(++m_shot)
                .arg(QString::fromLatin1(pageName));
        EXPECT_TRUE(shown->grab().save(name)) << name.toStdString();
    }

    std::optional<QString> storedSkip() const
    {
        // Empty when Skip was never written.
        return m_store.readString(SettingsRoot::CurrentUser, kProductKey, u"Skip");
    }

    // QApplication keeps a reference to its argument count, so m_argc is declared first and
    // outlives it.
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    platform::SettingsStore m_store;
    // English id 9 and German id 7; the tests expect English at index 0 of the language list and
    // German at index 1.
    LanguageFolder m_folder{
        {{.code = "EN", .id = 9, .name = "English", .fileContent = englishFile()},
         {.code = "DE", .id = 7, .name = "Deutsch", .fileContent = germanFile()}}};
    // The system language is English, so the session starts in English, which the first entry of
    // the list matches.
    app::WizardSession m_session{m_fixture.sessionSetup(
        {.environment =
             app::ApplicationState::Environment{.programFolder = m_folder.path(),
                                                .systemLanguageId = LanguageFolder::kEnglishSystem,
                                                .productVersion = QStringLiteral("v9.8.7.6")}})};
    app::ResourceLibrary m_library;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_library)};
    ui::PageHost m_host{m_session};
    QList<PageId> m_requested;
    int m_searchRequests = 0;
    int m_shot = 0;
};

} // namespace

TEST_F(StartPagesTest, StartWithTheBoxClearLeadsThroughTheGuideToTheModePage)
{
    m_host.showPage(PageId::Welcome);
    expectInFront(PageId::Welcome, "welcome");
    EXPECT_FALSE(welcome().skipCheckBox().isChecked());
    EXPECT_EQ(welcome().focusWidget(), &welcome().startButton());
    EXPECT_EQ(welcome().versionLabel().shownText(), QStringLiteral("v9.8.7.6"));

    welcome().startButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::HardwareGuide1, "guide1");
    // Start with the box clear already stores Skip as 1 when the first guide step shows.
    EXPECT_EQ(storedSkip(), QStringLiteral("1")) << "the guide counts as seen";
    guide(1).nextButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::HardwareGuide2, "guide2");
    guide(2).nextButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::HardwareGuide3, "guide3");
    guide(3).backButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::HardwareGuide2, "guide2");
    guide(2).backButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::HardwareGuide1, "guide1");
    guide(1).backButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::Welcome, "welcome");
    // Because Skip was stored, the box shows checked when the welcome page returns.
    EXPECT_TRUE(welcome().skipCheckBox().isChecked()) << "the next Start skips the guide";

    // Showing the last step directly checks that its Next leads on to the mode page.
    m_host.showPage(PageId::HardwareGuide3);
    guide(3).nextButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::SelectMode, "mode");
    EXPECT_EQ(m_searchRequests, 0) << "the guide's end starts no search";
    // Each step shows its own instruction from the language file.
    EXPECT_TRUE(guide(1).instructionLabel().shownText().startsWith(u"The camera comes with"));
    EXPECT_TRUE(guide(2).instructionLabel().shownText().startsWith(u"Plug the other end"));
    EXPECT_TRUE(guide(3).instructionLabel().shownText().startsWith(u"Plug the power adapter"));
}

TEST_F(StartPagesTest, TheCheckedBoxIsStoredAndStartGoesStraightToTheModePage)
{
    m_host.showPage(PageId::Welcome);
    // A fixed point near the left edge; each click toggles the box and rewrites Skip at once, 1
    // when checked and 0 when cleared.
    QTest::mouseClick(&welcome().skipCheckBox(), Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_TRUE(welcome().skipCheckBox().isChecked());
    EXPECT_EQ(storedSkip(), QStringLiteral("1"));
    QTest::mouseClick(&welcome().skipCheckBox(), Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_EQ(storedSkip(), QStringLiteral("0"));
    // The third click leaves the box checked before Start.
    QTest::mouseClick(&welcome().skipCheckBox(), Qt::LeftButton, {}, QPoint(8, 12));
    expectInFront(PageId::Welcome, "welcome");

    welcome().startButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::SelectMode, "mode");
    // Only the mode page is asked for; no guide page comes between.
    EXPECT_EQ(m_requested, QList<PageId>{PageId::SelectMode});
    modePage().backButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::Welcome, "welcome");
}

TEST_F(StartPagesTest, ALanguageChangeReadsTheTextsAgain)
{
    m_host.showPage(PageId::Welcome);
    ui::CODrawCombo& languages = welcome().languageList();
    ASSERT_EQ(languages.count(), 2);
    EXPECT_EQ(languages.currentIndex(), 0);
    EXPECT_EQ(welcome().startButton().accessibleName(), QStringLiteral("Start"));

    // The key click reaches the combo only while it has focus.
    languages.setFocus();
    QTest::keyClick(&languages, Qt::Key_Down);
    EXPECT_EQ(languages.currentIndex(), 1);
    EXPECT_EQ(welcome().startButton().accessibleName(), QStringLiteral("Los"));
    // The choice is stored at once as the German id.
    EXPECT_EQ(m_store.readDecimal(SettingsRoot::CurrentUser, kProductKey, u"LangID"), 7);
    // After the texts are read again, focus goes back to Start.
    EXPECT_EQ(welcome().focusWidget(), &welcome().startButton());
    expectInFront(PageId::Welcome, "welcome-de");

    // The other pages read the new language when they next show.
    welcome().startButton().click();
    QCoreApplication::processEvents();
    expectInFront(PageId::HardwareGuide1, "guide1-de");
    EXPECT_TRUE(guide(1).instructionLabel().shownText().startsWith(u"Der Kamera liegt"));
    guide(1).backButton().click();
    QCoreApplication::processEvents();
    languages.setFocus();
    // Up returns to English, giving Start its English name and the session language id 9.
    QTest::keyClick(&languages, Qt::Key_Up);
    EXPECT_EQ(welcome().startButton().accessibleName(), QStringLiteral("Start"));
    EXPECT_EQ(m_session.application().languageId(), 9);
}

TEST_F(StartPagesTest, ModeChoicesRequestTheirPagesThroughTheCore)
{
    m_host.showPage(PageId::SelectMode);
    // The Model setting has not been written in the machine part of the settings, so the mass
    // deployment choice is hidden.
    EXPECT_FALSE(modePage().radio(app::WizardMode::MassDeployment).isVisible())
        << "hidden without the machine's Model setting";
    EXPECT_TRUE(modePage().radio(app::WizardMode::Simple).isChecked());
    EXPECT_EQ(modePage().focusWidget(), &modePage().nextButton());
    expectInFront(PageId::SelectMode, "mode");

    QTest::mouseClick(&modePage().radio(app::WizardMode::Professional), Qt::LeftButton, {},
                      QPoint(8, 12));
    modePage().nextButton().click();
    QCoreApplication::processEvents();
    // Professional asks for the search page and starts one search.
    EXPECT_EQ(m_requested, QList<PageId>{PageId::Search});
    EXPECT_EQ(m_searchRequests, 1);
    EXPECT_EQ(m_session.application().wizardMode(), app::WizardMode::Professional);
    // No search page here: the host keeps the mode page in front.
    expectInFront(PageId::SelectMode, "mode-after-next");

    // Model is written under the machine root; showing another page and then the mode page again
    // makes it read the setting anew.
    m_store.writeDword(SettingsRoot::LocalMachine, kProductKey, u"Model", 1);
    m_host.showPage(PageId::HardwareGuide3);
    m_host.showPage(PageId::SelectMode);
    EXPECT_TRUE(modePage().radio(app::WizardMode::Professional).isChecked())
        << "returning shows the last choice";
    ASSERT_TRUE(modePage().radio(app::WizardMode::MassDeployment).isVisible());
    expectInFront(PageId::SelectMode, "mode-mass-deployment");
    QTest::mouseClick(&modePage().radio(app::WizardMode::MassDeployment), Qt::LeftButton, {},
                      QPoint(8, 12));
    m_requested.clear();
    modePage().nextButton().click();
    QCoreApplication::processEvents();
    // Mass deployment goes to the batch page without a search, so the count stays at 1.
    EXPECT_EQ(m_requested, QList<PageId>{PageId::SelectBatch});
    EXPECT_EQ(m_searchRequests, 1);
    EXPECT_EQ(m_session.application().wizardMode(), app::WizardMode::MassDeployment);

    QTest::mouseClick(&modePage().radio(app::WizardMode::Simple), Qt::LeftButton, {},
                      QPoint(8, 12));
    m_requested.clear();
    modePage().nextButton().click();
    QCoreApplication::processEvents();
    // Simple also goes to the search page and starts a second search.
    EXPECT_EQ(m_requested, QList<PageId>{PageId::Search});
    EXPECT_EQ(m_searchRequests, 2);
    EXPECT_EQ(m_session.application().wizardMode(), app::WizardMode::Simple);
}
