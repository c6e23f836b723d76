// The controller's page switching and its choice of the page after a configuration.
#include "app/WizardController.h"

#include "app/OptionalPageGate.h"
#include "base/PopupPresenter.h"
#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>

using app::PageId;

namespace {

class SilentPresenter final : public base::PopupPresenter
{
public:
    void showWarning(const QString&, const QString& text) override { shown.append(text); }
    QStringList shown;
};

// An optional page that is available or not, and remembers where Back leads.
class FakeGate final : public app::OptionalPageGate
{
public:
    bool isAvailable(PageId page) override
    {
        asked.append(page);
        return available;
    }
    void setBackPage(PageId page, PageId backPage) override { backPages[page] = backPage; }

    bool available = true;
    QList<PageId> asked;
    std::map<PageId, PageId> backPages;
};

class WizardControllerTest : public ::testing::Test
{
protected:
    WizardControllerTest()
    {
        QObject::connect(&m_controller, &app::WizardController::pageRequested,
                         [this](PageId page) { m_shown.append(page); });
        m_controller.setOptionalPageGate(&m_gate);
    }

    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    testing_support::TestSettingsScope m_scope;
    platform::SettingsStore m_settings;
    QTemporaryDir m_programFolder;
    std::unique_ptr<app::ApplicationState> m_state =
        app::ApplicationState::start(m_settings, {m_programFolder.path() + u'/', 0x0409, {}});
    SilentPresenter m_popups;
    app::WizardController m_controller{
        {.application = *m_state, .settings = m_settings, .popups = m_popups, .adapters = [] {
             return QList<platform::NetworkAdapter>();
         }}};
    FakeGate m_gate;
    QList<PageId> m_shown;
};

} // namespace

TEST_F(WizardControllerTest, ShowPageAnnouncesThePage)
{
    m_controller.ShowPage(PageId::SelectMode);
    m_controller.ShowPage(PageId::Search);
    EXPECT_EQ(m_shown, (QList<PageId>{PageId::SelectMode, PageId::Search}));
    EXPECT_EQ(m_controller.currentPage(), PageId::Search);
}

TEST_F(WizardControllerTest, SimpleModeOffersNoOptionalPage)
{
    m_state->setWizardMode(app::WizardMode::Simple);
    EXPECT_EQ(m_controller.Cgi_FeatureListGet(), 0);
    EXPECT_EQ(m_controller.OptionalPages(), 0u);
    EXPECT_EQ(m_controller.NextOptionalPage(PageId::Search), 0);
    m_controller.continueAfterConfiguration(0);
    EXPECT_EQ(m_shown, QList<PageId>{PageId::Congratulation});
    EXPECT_TRUE(m_gate.asked.isEmpty());
}

TEST_F(WizardControllerTest, FailedFeatureListReadOffersInternetDiscoveryWhenAvailable)
{
    m_controller.continueAfterConfiguration(-2);
    EXPECT_EQ(m_shown, QList<PageId>{PageId::InternetDiscovery});
    EXPECT_EQ(m_gate.backPages[PageId::InternetDiscovery], PageId::Search);

    m_shown.clear();
    m_gate.available = false;
    m_controller.continueAfterConfiguration(-2);
    EXPECT_EQ(m_shown, QList<PageId>{PageId::Congratulation});
}

TEST_F(WizardControllerTest, FeatureListOfACameraNotInTheListFails)
{
    m_state->setWizardMode(app::WizardMode::Professional);
    m_controller.selectCamera(QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(m_controller.Cgi_FeatureListGet(), -1);
    EXPECT_EQ(m_controller.OptionalPages(), 0u);
}
