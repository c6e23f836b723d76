// The pages before the search without windows: the welcome page's Start, skip box and
// language choice, the hardware guide's Back and Next, and the mode page's choices.
#include "app/flows/HardwareGuideFlow.h"
#include "app/flows/SelectModePageFlow.h"
#include "app/flows/WelcomePageFlow.h"
#include "support/LanguageFolder.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using app::PageId;
using app::WizardMode;
using platform::SettingsRoot;
using testing_support::LanguageFolder;

namespace {

// Skip and LangID are stored under this key for the current user, and Model under the same key for
// the local machine.
const QString kProductKey = QStringLiteral("Software\\Talvenor\\Lumeris");

class WizardStartFlowsTest : public ::testing::Test
{
protected:
    // Page requests and search requests go into one list, so a test can check both their kind and
    // their order.
    WizardStartFlowsTest()
    {
        QObject::connect(&m_fixture.controller, &app::WizardController::pageRequested,
                         [this](PageId page) { m_events.append(int(page)); });
        QObject::connect(&m_selectMode, &app::SelectModePageFlow::searchRequested,
                         [this] { m_events.append(kSearchEvent); });
    }

    std::optional<QString> storedSkip() const
    {
        return m_fixture.settings.readString(SettingsRoot::CurrentUser, kProductKey, u"Skip");
    }

    // Stands for a search request in m_events and is distinct from every page number these tests
    // expect.
    static constexpr int kSearchEvent = -1;

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    // Offers English (id 9, first row) and German (id 7, second row); it must be declared before
    // m_fixture, whose environment reads its path.
    LanguageFolder m_folder{
        {{.code = "EN", .id = 9, .name = "English"}, {.code = "DE", .id = 7, .name = "Deutsch"}}};
    testing_support::ControllerFixture m_fixture{
        app::ApplicationState::Environment{.programFolder = m_folder.path(),
                                           .systemLanguageId = LanguageFolder::kEnglishSystem,
                                           .productVersion = {}}};
    app::WelcomePageFlow m_welcome{m_fixture.controller};
    app::HardwareGuideFlow m_guide{m_fixture.controller};
    app::SelectModePageFlow m_selectMode{m_fixture.controller, m_fixture.settings};
    QList<int> m_events; // pages requested, kSearchEvent for a search request
};

} // namespace

TEST_F(WizardStartFlowsTest, StartLeadsToTheGuideOrSkipsItAndMarksItSeen)
{
    EXPECT_FALSE(m_welcome.skipHardwareGuide());
    // Start stores Skip as "1" whether or not the guide is shown, which is what later makes the
    // guide count as seen.
    EXPECT_EQ(m_welcome.start(false), PageId::HardwareGuide1);
    EXPECT_EQ(storedSkip(), QStringLiteral("1"));
    EXPECT_TRUE(m_welcome.skipHardwareGuide());

    // Unticking the box writes "0" at once; the following Start writes "1" again. The two numbers
    // in m_events are the int values of the pages the two Starts requested.
    m_welcome.skipCheckBoxClicked(false);
    EXPECT_EQ(storedSkip(), QStringLiteral("0"));
    EXPECT_EQ(m_welcome.start(true), PageId::SelectMode);
    EXPECT_EQ(m_events, (QList<int>{177, 190}));
    EXPECT_EQ(storedSkip(), QStringLiteral("1"));
}

TEST_F(WizardStartFlowsTest, LanguageChoiceSwitchesTheTextsAndFallsBackToEnglish)
{
    // Choosing id 7 switches the text file to the folder's Setup_DE.ini, stores LangID 7 for the
    // current user and selects row 1.
    m_welcome.languageChosen(7);
    EXPECT_EQ(m_fixture.state->languageId(), 7);
    EXPECT_EQ(m_fixture.state->texts().languageFile(),
              m_folder.path() + QStringLiteral("Setup_DE.ini"));
    EXPECT_EQ(m_fixture.settings.readDecimal(SettingsRoot::CurrentUser, kProductKey, u"LangID"), 7);
    EXPECT_EQ(m_welcome.languages().selectedRow, 1);

    // 1036 is not among the folder's languages, so the choice falls back to English: id 9,
    // Setup_EN.ini, row 0.
    m_welcome.languageChosen(1036); // not offered
    EXPECT_EQ(m_fixture.state->languageId(), 9);
    EXPECT_EQ(m_fixture.state->texts().languageFile(),
              m_folder.path() + QStringLiteral("Setup_EN.ini"));
    EXPECT_EQ(m_welcome.languages().selectedRow, 0);
}

TEST_F(WizardStartFlowsTest, GuideRunsFromTheWelcomePageToTheModePage)
{
    // Each case gives a guide step, whether Next (true) or Back (false) is pressed, and the page
    // that must be both returned and requested.
    const std::tuple<int, bool, PageId> cases[] = {
        {1, false, PageId::Welcome},        {1, true, PageId::HardwareGuide2},
        {2, false, PageId::HardwareGuide1}, {2, true, PageId::HardwareGuide3},
        {3, false, PageId::HardwareGuide2}, {3, true, PageId::SelectMode}};
    for (const auto& [step, forward, expected] : cases) {
        m_events.clear();
        EXPECT_EQ(forward ? m_guide.next(step) : m_guide.back(step), expected) << step;
        EXPECT_EQ(m_events, QList<int>{int(expected)}) << step << forward;
    }
    // The guide only switches pages: none of its steps asks for a search, not even the step into
    // the mode page.
    EXPECT_FALSE(m_events.contains(kSearchEvent));
}

TEST_F(WizardStartFlowsTest, MassDeploymentIsOfferedOnlyWithModelBitZero)
{
    // With no Model value written, Mass Deployment is not offered.
    EXPECT_FALSE(m_selectMode.massDeploymentOffered());
    // 1 and 3 have bit 0 set and are offered; 2 and 0 do not.
    const std::pair<quint32, bool> cases[] = {{1, true}, {2, false}, {3, true}, {0, false}};
    for (const auto& [model, offered] : cases) {
        m_fixture.settings.writeDword(SettingsRoot::LocalMachine, kProductKey, u"Model", model);
        EXPECT_EQ(m_selectMode.massDeploymentOffered(), offered) << model;
    }
}

TEST_F(WizardStartFlowsTest, ShownChoiceIsTheModeUnlessItIsNotOffered)
{
    // The stored mode is shown as is, except that Mass Deployment is shown as Simple when Model
    // lacks bit 0.
    const std::tuple<WizardMode, quint32, WizardMode> cases[] = {
        {WizardMode::Simple, 1, WizardMode::Simple},
        {WizardMode::Professional, 0, WizardMode::Professional},
        {WizardMode::MassDeployment, 1, WizardMode::MassDeployment},
        {WizardMode::MassDeployment, 0, WizardMode::Simple}};
    for (const auto& [mode, model, shown] : cases) {
        m_fixture.state->setWizardMode(mode);
        m_fixture.settings.writeDword(SettingsRoot::LocalMachine, kProductKey, u"Model", model);
        EXPECT_EQ(m_selectMode.shownChoice(), shown) << int(mode) << " model " << model;
    }
}

TEST_F(WizardStartFlowsTest, ModeChoiceIsStoredAndLeadsToItsPage)
{
    // Model 1 sets bit 0, so all three choices are accepted.
    m_fixture.settings.writeDword(SettingsRoot::LocalMachine, kProductKey, u"Model", 1);
    // Professional and Simple both request the search page and then a search; Mass Deployment
    // requests only the batch page and no search.
    const std::tuple<WizardMode, PageId, QList<int>> cases[] = {
        {WizardMode::Professional, PageId::Search, {180, kSearchEvent}},
        {WizardMode::Simple, PageId::Search, {180, kSearchEvent}},
        {WizardMode::MassDeployment, PageId::SelectBatch, {10080}}};
    for (const auto& [choice, page, events] : cases) {
        m_events.clear();
        EXPECT_EQ(m_selectMode.next(choice), page);
        EXPECT_EQ(m_fixture.state->wizardMode(), choice);
        EXPECT_EQ(m_events, events) << int(choice);
        EXPECT_EQ(m_selectMode.shownChoice(), choice) << "returning shows the last choice";
    }
}

TEST_F(WizardStartFlowsTest, ModeBackReturnsToTheWelcomePageOnceTheGuideWasSeen)
{
    // Before any Start, Back on the mode page goes to the last guide page; the Start in between
    // marks the guide seen, so Back then goes to the welcome page. m_events holds the page numbers
    // of the first Back, the Start and the second Back, in that order.
    EXPECT_EQ(m_selectMode.back(), PageId::HardwareGuide3);
    m_welcome.start(false);
    EXPECT_EQ(m_selectMode.back(), PageId::Welcome);
    EXPECT_EQ(m_events, (QList<int>{179, 177, 102}));
}
