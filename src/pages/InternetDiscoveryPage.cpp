/*
 * Builds the internet discovery settings page: a name field whose edits the session checks, and an
 * address preview built from that name. Next, Skip and Back hand the page's values to the session.
 * Several controls (domain suffix, refresh time, enable box, Check) are built, placed and kept in
 * step, but stay hidden. The fields load from the session's page state on each non-spontaneous
 * showing. The session's busy signal disables the navigation and, through applyEnableState, the
 * editable controls.
 */
#include "pages/InternetDiscoveryPage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTransparentCheckBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("InternetDiscoveryPage.Style");
constexpr unsigned int kBackground = 10071;

} // namespace

InternetDiscoveryPage::InternetDiscoveryPage(const ui::SkinResources& skin,
                                             app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground,
                {.title = {"CaptionLabel", "Orbisync Settings"},
                 .versionText = session.application().productVersionText()}),
      m_session(session), m_model(new ui::CfkPicture(skin, this)),
      m_description(new ui::CfkPicture(skin, this)), m_nameLabel(new ui::CfkPicture(skin, this)),
      m_nameEdit(new QLineEdit(this)), m_domainSuffix(new ui::CfkPicture(skin, this)),
      m_refreshLabel(new ui::CfkPicture(skin, this)), m_refreshTimes(new QComboBox(this)),
      m_enable(new ui::CTransparentCheckBox(QString(), this)), m_preview(new QLineEdit(this)),
      m_previewDescription(new ui::CfkPicture(skin, this)), m_skip(new ui::CfkPicture(skin, this)),
      m_check(new ui::CfkPicture(skin, this)), m_progress(new ui::CProgressBarPage(skin, this))
{
    // Hidden from the start, yet still texted, placed and enabled like the shown controls, so the
    // same state rules apply to them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_domainSuffix, m_refreshLabel,
                                                           m_refreshTimes, m_enable, m_check})
        hidden->hide();
    m_nameEdit->setMaxLength(app::kDiscoveryNameMaxLength);
    // The address preview is a field of the page's look that only shows.
    for (QLineEdit* field : {m_nameEdit, m_preview})
        applyFieldLook(*field);
    // The preview can neither be typed into nor reached by Tab or click focus.
    m_preview->setReadOnly(true);
    m_preview->setFocusPolicy(Qt::NoFocus);
    // Checked by default, so the name stays editable until a load says otherwise.
    m_enable->setChecked(true);
    m_progress->hide();
    // The progress bar tracks the session's work but stays hidden; each showing hides it again.
    m_progress->follow(session);
    applyTexts();
    setTabChain({m_nameEdit, m_enable, m_refreshTimes, m_check, m_skip});
    setOpeningControls({m_nameEdit, &nextButton()});

    connect(m_nameEdit, &QLineEdit::textEdited, this, &InternetDiscoveryPage::onNameEdited);
    connect(m_enable, &QCheckBox::clicked, this, &InternetDiscoveryPage::onEnableClicked);
    connect(m_check, &ui::CfkPicture::clicked, this,
            [this] { m_session.internetDiscoveryCheck(m_nameEdit->text()); });
    connect(&nextButton(), &ui::CfkPicture::clicked, this, &InternetDiscoveryPage::next);
    connect(m_skip, &ui::CfkPicture::clicked, this, [this] { m_session.internetDiscoverySkip(); });
    connect(&backButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.internetDiscoveryPage().back(); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on Orbisync page."); });
    connect(&session, &app::WizardSession::busyChanged, this,
            &InternetDiscoveryPage::onBusyChanged);
    // Applies the current busy state at once, since the signal only reports later changes.
    onBusyChanged(session.isBusy());
}

// The language may have changed since the page last showed: every text and place is read
// again.
void InternetDiscoveryPage::applyTexts()
{
    PageFrame::applyTexts();
    // The labels come before the controls' places because nameField reads the label texts just
    // set.
    applyLabelTexts();
    applyControlPlaces();
    m_skip->setLook(wideButtonLook(style("SkipButton", "Skip")));
    m_check->setLook(wideButtonLook(style("CheckButton", "Check")));
}

void InternetDiscoveryPage::applyLabelTexts()
{
    const QColor& white = ui::palette::kPrimaryText;
    const QColor& grey = ui::palette::kSecondaryText;
    ui::StyleRecord model = style("ModelLabel", "");
    model.text = m_session.internetDiscoveryPage().modelName();
    m_model->setLook(labelLook(model, white, false));
    m_description->setLook(
        labelLook(style("DescriptionLabel", "You may use internet discovery setting to connect to "
                                            "the IPCam without to have IP bear in mind."),
                  grey, true));
    m_nameLabel->setLook(labelLook(style("IPCamDomainLabel", "Domain Name :"), white, false));
    m_domainSuffix->setLook(labelLook(style("CommonDomainLabel", ""), white, false));
    m_refreshLabel->setLook(labelLook(style("UpdateTimeLabel", "Update Time :"), white, false));
    m_previewDescription->setLook(
        labelLook(style("URLDescription", "The user can preview the network camera by entering "
                                          "the Orbisync URL into an IE web browser."),
                  white, true));
}

void InternetDiscoveryPage::applyControlPlaces()
{
    placeControl(*m_nameEdit, style("IPCamDomainEdit", ""));
    placeControl(*m_refreshTimes, style("UpdateTimeEdit", ""));
    // The box shows no text; assistive tools read its name.
    const ui::StyleRecord enable = style("EnableCheckbox", "Use Orbisync");
    placeControl(*m_enable, enable);
    m_enable->setAccessibleName(enable.text);
    placeControl(*m_preview, style("URLEdit", ""));
    nameField(*m_nameEdit, m_nameLabel->look().style.text);
    nameField(*m_refreshTimes, m_refreshLabel->look().style.text);
    nameField(*m_preview, m_previewDescription->look().style.text);
}

void InternetDiscoveryPage::fillRefreshTimes()
{
    // Refilled from the session each time, then reset to the first entry.
    m_refreshTimes->clear();
    for (const app::RefreshTimeEntry& entry : m_session.internetDiscoveryPage().refreshTimes())
        m_refreshTimes->addItem(entry.text, entry.minutes);
    m_refreshTimes->setCurrentIndex(0);
}

// On the first showing after a camera choice the fields come from the camera; later
// showings keep what the user typed.
void InternetDiscoveryPage::showFieldsOfFlow()
{
    fillRefreshTimes();
    if (const std::optional<app::DiscoveryPageFields> fields =
            m_session.internetDiscoveryPage().load()) {
        m_enable->setChecked(fields->enabled);
        m_nameEdit->setText(fields->name);
        // Called after both the box and the name are set, since Check depends on both.
        applyEnableState();
        // refreshEntry is an index into the list just filled.
        m_refreshTimes->setCurrentIndex(fields->refreshEntry);
    }
    showPreview();
}

void InternetDiscoveryPage::showPreview()
{
    m_preview->setText(m_session.internetDiscoveryPage().previewAddress(m_nameEdit->text()));
    // Cursor to the start, so a long address shows its beginning.
    m_preview->setCursorPosition(0);
}

void InternetDiscoveryPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // Any progress left from an earlier flow is hidden on every showing.
    m_progress->hide();
    // A window restored from the taskbar keeps what the user typed.
    if (!event->spontaneous()) {
        showFieldsOfFlow();
        // Next is enabled again on every full showing.
        nextButton().setEnabled(true);
        focusOpeningControl(); // the fields now follow the camera's settings
    }
}

void InternetDiscoveryPage::onNameEdited(const QString& typed)
{
    const app::DiscoveryNameEdit edit = m_session.internetDiscoveryPage().edit(typed);
    // A refused edit is replaced by the text the session returns, with the cursor moved to its
    // end.
    if (edit.refused) {
        m_nameEdit->setText(edit.text);
        m_nameEdit->setCursorPosition(int(edit.text.size()));
    }
    showPreview();
    // Any edit makes Next available again, whatever the edit's outcome.
    nextButton().setEnabled(true);
}

void InternetDiscoveryPage::onEnableClicked()
{
    base::DebugLog(2, "Lumeris::Click enable checkbox on Orbisync page.");
    applyEnableState();
    // Focus moves to Next after the click rather than staying on the box.
    nextButton().setFocus();
}

// The name, the refresh time and Check follow the enable box, and rest while a flow runs.
void InternetDiscoveryPage::applyEnableState()
{
    // A busy session locks the fields even when the box is checked.
    const bool editable = m_enable->isChecked() && !m_session.isBusy();
    m_nameEdit->setEnabled(editable);
    m_refreshTimes->setEnabled(editable);
    // Check also needs a name: with the box checked, the session idle and the name empty, only
    // Check stays disabled.
    m_check->setEnabled(editable && !m_nameEdit->text().isEmpty());
}

void InternetDiscoveryPage::next()
{
    // Only the enable state and the typed name go to the session.
    m_session.internetDiscoveryNext({.enabled = m_enable->isChecked(), .name = m_nameEdit->text()});
}

void InternetDiscoveryPage::onBusyChanged(bool busy)
{
    // The navigation and the box follow busy directly; the fields then follow applyEnableState,
    // which reads the session's own busy state.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&backButton(), m_skip, &nextButton(), m_enable})
        control->setEnabled(!busy);
    applyEnableState();
}

} // namespace pages
