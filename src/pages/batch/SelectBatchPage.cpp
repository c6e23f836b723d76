/*
 * Lets the user pick one of three mass deployment tasks with radio buttons and passes the checked
 * task to the session on Next. The checked radio is restored from the flow's shownTask on each
 * showing. Back goes to the flow rather than the session. A search asked for by the flow is queued
 * to run from the event loop. The session's busy signal locks the three radios, Back and Next
 * until it ends, and then puts the focus on Next.
 */
#include "pages/batch/SelectBatchPage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CTransparentRadioButton.h"

#include <QTimer>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("SelectBatchPage.Style");
constexpr unsigned int kBackground = 10027;
constexpr char kDescription[] =
    "Choose what to do with the cameras on the network: configure them from a camera "
    "settings file, write their current settings to a file for editing, or upgrade their "
    "firmware.";

} // namespace

// The radios are built without text; applyRadioTexts gives each one its place and text.
SelectBatchPage::SelectBatchPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground,
                {.title = {"TitleLabel", "Mass Deployment"},
                 .versionText = session.application().productVersionText()}),
      m_session(session), m_description(new ui::CfkPicture(skin, this)),
      m_configure(new ui::CTransparentRadioButton(QString(), this)),
      m_export(new ui::CTransparentRadioButton(QString(), this)),
      m_upgrade(new ui::CTransparentRadioButton(QString(), this))
{
    applyTexts();
    setTabChain({m_configure, m_export, m_upgrade});
    setOpeningControls({&nextButton()});

    // Next passes whichever task is checked at the moment of the click.
    connect(&nextButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.selectBatchNext(checkedTask()); });
    connect(&backButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.selectBatchPage().back(); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on select batch page.\r\n"); });
    // The search runs once the page is in front, with its buttons locked meanwhile.
    connect(&m_session.selectBatchPage(), &app::SelectBatchPageFlow::searchRequested, this,
            [this] { QTimer::singleShot(0, this, [this] { m_session.searchForBatch(); }); });
    connect(&m_session, &app::WizardSession::busyChanged, this,
            [this](bool busy) { setActionsEnabled(!busy); });
}

// Export and Upgrade map to their own radios. Any other value, Configure included, gives the
// configure radio.
ui::CTransparentRadioButton& SelectBatchPage::radio(app::BatchTask task)
{
    switch (task) {
    case app::BatchTask::Export:
        return *m_export;
    case app::BatchTask::Upgrade:
        return *m_upgrade;
    default:
        return *m_configure;
    }
}

void SelectBatchPage::applyTexts()
{
    PageFrame::applyTexts();
    m_description->setLook(
        labelLook(style("DescriptionLabel", kDescription), ui::palette::kPrimaryText, true));
    applyRadioTexts();
}

void SelectBatchPage::applyRadioTexts()
{
    // Each radio is listed with its style key and default text, so all three go through the same
    // placing and colouring steps.
    const std::tuple<ui::CTransparentRadioButton*, const char*, const char*> radios[] = {
        {m_configure, "ImportModeRadio", "Configure Camera"},
        {m_export, "ExportModeRadio", "Edit Camera Settings"},
        {m_upgrade, "UpgradeFirmwareModeRadio", "Upgrade Firmware"}};
    for (const auto& [radio, key, defaultText] : radios) {
        const ui::StyleRecord entry = style(key, defaultText);
        placeControl(*radio, entry);
        radio->setText(entry.text);
        radio->setTextColor(ui::palette::kPrimaryText);
    }
}

// Export is checked first, then Upgrade. With neither checked, the task is Configure.
app::BatchTask SelectBatchPage::checkedTask() const
{
    if (m_export->isChecked())
        return app::BatchTask::Export;
    if (m_upgrade->isChecked())
        return app::BatchTask::Upgrade;
    return app::BatchTask::Configure;
}

void SelectBatchPage::setActionsEnabled(bool enabled)
{
    // Busy and idle lock and unlock all five controls together.
    for (QWidget* action : std::initializer_list<QWidget*>{m_configure, m_export, m_upgrade,
                                                           &backButton(), &nextButton()})
        action->setEnabled(enabled);
    // Disabling moved the focus on to the window's buttons: bring it back to Next.
    if (enabled)
        nextButton().setFocus();
}

void SelectBatchPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // The radio for the flow's shown task is checked on each showing.
    radio(m_session.selectBatchPage().shownTask()).setChecked(true);
}

} // namespace pages
