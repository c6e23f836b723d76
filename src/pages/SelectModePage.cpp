/*
 * Mode-choice page with three radio buttons under a description, read from the
 * "SelectModePage.Style" section of the language file each time applyTexts runs. Next hands the
 * checked mode to the session's chooseMode, and Back goes to the select-mode flow's back. On each
 * showing the flow decides whether Mass Deployment is visible and which choice is checked, so the
 * page keeps no choice of its own between showings.
 */
#include "pages/SelectModePage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CTransparentRadioButton.h"

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("SelectModePage.Style");
constexpr unsigned int kBackground = 10027;
constexpr char kDescription[] =
    "If simple mode is selected, the Lumeris program will set up the connection automatically. "
    "If professional mode is selected, the user will need to configure the IP manually, the "
    "DHCP setting is recommended. If user wants set IP address manually, please refer to the "
    "product user manual.";

} // namespace

SelectModePage::SelectModePage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground,
                {.title = {"TitleLabel", "Setup Mode"},
                 .versionText = session.application().productVersionText()}),
      m_session(session), m_description(new ui::CfkPicture(skin, this)),
      m_simple(new ui::CTransparentRadioButton(QString(), this)),
      m_professional(new ui::CTransparentRadioButton(QString(), this)),
      m_massDeployment(new ui::CTransparentRadioButton(QString(), this))
{
    // Stays hidden until showEvent asks the flow whether Mass Deployment is offered.
    m_massDeployment->hide();
    applyTexts();
    setTabChain({m_simple, m_professional, m_massDeployment});
    setOpeningControls({&nextButton()});

    // The checked choice is read when Next is clicked, not when a radio button changes.
    connect(&nextButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.chooseMode(checkedChoice()); });
    connect(&backButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.selectModePage().back(); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on select mode page.\r\n"); });
}

ui::CTransparentRadioButton& SelectModePage::radio(app::WizardMode mode)
{
    // Simple is returned for Simple and for any mode not named here.
    switch (mode) {
    case app::WizardMode::Professional:
        return *m_professional;
    case app::WizardMode::MassDeployment:
        return *m_massDeployment;
    default:
        return *m_simple;
    }
}

// The description, then the two extra lines a language file may add.
QString SelectModePage::descriptionText() const
{
    // The two extra entries default to empty, so without them the text is the description followed
    // by two line breaks.
    return style("DescriptionLabel", kDescription).text + u'\n' +
           style("DescriptionEx1Label", "").text + u'\n' + style("DescriptionEx2Label", "").text;
}

void SelectModePage::applyTexts()
{
    PageFrame::applyTexts();
    // The place and font still come from the DescriptionLabel entry; only its text is replaced by
    // the joined three lines.
    ui::StyleRecord description = style("DescriptionLabel", kDescription);
    description.text = descriptionText();
    m_description->setLook(labelLook(description, ui::palette::kPrimaryText, true));
    applyRadioTexts();
}

// Each choice has its own place; all three use the font of the Simple choice's entry.
void SelectModePage::applyRadioTexts()
{
    const std::tuple<ui::CTransparentRadioButton*, const char*, const char*> radios[] = {
        {m_simple, "SimpleModeRadio", "Simple Mode"},
        {m_professional, "ProfessionModeRadio", "Professional Mode"},
        {m_massDeployment, "MassDeploymentModeRadio", "Mass Deployment Mode"}};
    // Read once before the loop, so a font set on the other two entries is not used.
    const QFont font = ui::styleFont(style("SimpleModeRadio", ""));
    for (const auto& [radio, key, defaultText] : radios) {
        const ui::StyleRecord entry = style(key, defaultText);
        radio->setGeometry(entry.rect);
        radio->setFont(font);
        radio->setText(entry.text);
        radio->setTextColor(ui::palette::kPrimaryText);
    }
}

app::WizardMode SelectModePage::checkedChoice() const
{
    if (m_simple->isChecked())
        return app::WizardMode::Simple;
    if (m_professional->isChecked())
        return app::WizardMode::Professional;
    // Also returned when neither of the first two is checked, including when nothing is checked at
    // all.
    return app::WizardMode::MassDeployment;
}

void SelectModePage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    const app::SelectModePageFlow& flow = m_session.selectModePage();
    // Visibility is set before the check, so a shown choice of Mass Deployment is checked on a
    // button that is then visible.
    m_massDeployment->setVisible(flow.massDeploymentOffered());
    radio(flow.shownChoice()).setChecked(true);
}

} // namespace pages
