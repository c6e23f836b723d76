// The controller's page switching and its choice of the page after a configuration.
#include "app/controller/WizardController.h"

#include "app/controller/OptionalPageGate.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using app::PageId;

namespace {

// An optional page that is available or not, and remembers where Back leads.
class FakeGate final : public app::OptionalPageGate
{
public:
    // Each query is logged in asked before the canned answer is returned, so a test can tell
    // whether the controller consulted the gate at all.
    bool isAvailable(PageId page) override
    {
        asked.append(page);
        return available;
    }
    // Keyed by page, so a later call for the same page replaces the earlier Back target.
    void setBackPage(PageId page, PageId backPage) override { backPages[page] = backPage; }

    // True by default, so the first failed feature-list read in a test reaches the optional page
    // without any setup.
    bool available = true;
    QList<PageId> asked;
    std::map<PageId, PageId> backPages;
};

class WizardControllerTest : public ::testing::Test
{
protected:
    // Every pageRequested emission is appended to m_shown in order, so tests compare the whole
    // sequence of announced pages, not only the last one.
    WizardControllerTest()
    {
        QObject::connect(&m_fixture.controller, &app::WizardController::pageRequested,
                         [this](PageId page) { m_shown.append(page); });
        m_fixture.controller.setOptionalPageGate(&m_gate);
    }

    // Members are built in declaration order: m_argc must come before m_application, which holds a
    // reference to it, and the application exists before the fixture's controller.
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::ControllerFixture m_fixture;
    FakeGate m_gate;
    QList<PageId> m_shown;
};

} // namespace

TEST_F(WizardControllerTest, ShowPageAnnouncesThePage)
{
    m_fixture.controller.ShowPage(PageId::SelectMode);
    m_fixture.controller.ShowPage(PageId::Search);
    EXPECT_EQ(m_shown, (QList<PageId>{PageId::SelectMode, PageId::Search}));
    EXPECT_EQ(m_fixture.controller.currentPage(), PageId::Search);
}

TEST_F(WizardControllerTest, SimpleModeOffersNoOptionalPage)
{
    // In Simple mode no feature list is read (result 0), no optional page counts, and the flow
    // goes straight to Congratulation without asking the gate.
    m_fixture.state->setWizardMode(app::WizardMode::Simple);
    EXPECT_EQ(m_fixture.controller.Cgi_FeatureListGet(), 0);
    EXPECT_EQ(m_fixture.controller.OptionalPages(), 0u);
    EXPECT_EQ(m_fixture.controller.NextOptionalPage(PageId::Search, PageId::Search), 0);
    m_fixture.controller.continueAfterConfiguration(PageId::Search, 0);
    EXPECT_EQ(m_shown, QList<PageId>{PageId::Congratulation});
    EXPECT_TRUE(m_gate.asked.isEmpty());
}

TEST_F(WizardControllerTest, FailedFeatureListReadOffersInternetDiscoveryWhenAvailable)
{
    // A result of -2 is the failed read: with the gate available, InternetDiscovery is shown and
    // its Back target is set to the page passed in.
    m_fixture.controller.continueAfterConfiguration(PageId::Search, -2);
    EXPECT_EQ(m_shown, QList<PageId>{PageId::InternetDiscovery});
    EXPECT_EQ(m_gate.backPages[PageId::InternetDiscovery], PageId::Search);

    m_shown.clear();
    m_gate.available = false;
    m_fixture.controller.continueAfterConfiguration(PageId::Search, -2);
    EXPECT_EQ(m_shown, QList<PageId>{PageId::Congratulation});
}

TEST_F(WizardControllerTest, FeatureListOfACameraNotInTheListFails)
{
    m_fixture.state->setWizardMode(app::WizardMode::Professional);
    // This MAC is not in the fixture's camera list, so the read returns -1 and no optional page is
    // counted.
    m_fixture.controller.selectCamera(QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(m_fixture.controller.Cgi_FeatureListGet(), -1);
    EXPECT_EQ(m_fixture.controller.OptionalPages(), 0u);
}
