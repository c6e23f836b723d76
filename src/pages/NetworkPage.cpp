/*
 * Lets the user choose how the camera gets its IP address: keep the current setting, use DHCP,
 * enter a static address or keep PPPoE. Each time the page shows, it asks the network page flow
 * whether a new hand-over happened. Only then does it reset which radios are visible and which one
 * is checked. Radio places are read from the style section; when the keep-current radio is hidden,
 * the others move up by the gap it leaves. Next sends the checked choice to the session, Back
 * returns and starts a new search, and busy periods disable the radios and navigation.
 */
#include "pages/NetworkPage.h"

#include "app/flows/SearchPageFlow.h"
#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTransparentRadioButton.h"

namespace pages {

namespace {

using Choice = app::NetworkPageFlow::Choice;

const QString kStyleSection = QStringLiteral("NETWORKPage.Style");
constexpr unsigned int kBackground = 10027;

} // namespace

NetworkPage::NetworkPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground, addressPageChrome(session)),
      m_session(session), m_product(new ui::CfkPicture(skin, this)),
      m_heading(new ui::CfkPicture(skin, this)), m_instruction(new ui::CfkPicture(skin, this)),
      m_keepCurrent(new ui::CTransparentRadioButton(QString(), this)),
      m_dhcp(new ui::CTransparentRadioButton(QString(), this)),
      m_staticIp(new ui::CTransparentRadioButton(QString(), this)),
      m_pppoe(new ui::CTransparentRadioButton(QString(), this)),
      m_progress(new ui::CProgressBarPage(skin, this))
{
    // PPPoE is offered only to a camera that dials PPPoE, to keep it.
    m_pppoe->hide();
    m_progress->hide();
    m_progress->follow(session);
    applyTexts();
    setTabChain({m_keepCurrent, m_dhcp, m_staticIp, m_pppoe});
    setOpeningControls({&nextButton()});

    // The four radios write the same log line; each click moves focus to the clicked radio.
    for (ui::CTransparentRadioButton* radio : {m_keepCurrent, m_dhcp, m_staticIp, m_pppoe}) {
        connect(radio, &QRadioButton::clicked, this, [radio] {
            base::DebugLog(2, "Lumeris::Click DHCP/StaticIP radio on network select page.");
            radio->setFocus();
        });
    }
    connect(&nextButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.networkNext(checkedChoice()); });
    connect(&backButton(), &ui::CfkPicture::clicked, this, &NetworkPage::back);
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on network select page."); });
    connect(&session, &app::WizardSession::busyChanged, this, &NetworkPage::onBusyChanged);
    onBusyChanged(session.isBusy());
}

// Dhcp, and any value not listed, maps to the DHCP radio.
ui::CTransparentRadioButton& NetworkPage::radio(Choice choice)
{
    switch (choice) {
    case Choice::KeepCurrent:
        return *m_keepCurrent;
    case Choice::StaticIp:
        return *m_staticIp;
    case Choice::Pppoe:
        return *m_pppoe;
    default:
        return *m_dhcp;
    }
}

// The language may have changed since the page last showed: every text is read again.
void NetworkPage::applyTexts()
{
    PageFrame::applyTexts();
    m_product->setLook(labelLook(style("L8", "Lumeris"), ui::palette::kSecondaryText, false));
    m_heading->setLook(
        labelLook(style("L2", "IP Address Setting"), ui::palette::kPrimaryText, false));
    m_instruction->setLook(labelLook(style("L3", "Select the apropos IP address settings"),
                                     ui::palette::kSecondaryText, true));
    applyRadioTexts();
}

// Each choice has its own place and font. Without the keep-current choice the others move
// up into its place, so that no gap opens above them.
void NetworkPage::applyRadioTexts()
{
    // Example: with OriginalRadio at y 100 and DHCPRadio at y 130, the shift is 30. DHCP then sits
    // at 100, and the radios below it move up by 30 as well.
    const int shift = m_keepCurrent->isHidden()
                          ? style("DHCPRadio", "").rect.y() - style("OriginalRadio", "").rect.y()
                          : 0;
    const std::tuple<ui::CTransparentRadioButton*, const char*, const char*> radios[] = {
        {m_keepCurrent, "OriginalRadio", "Original setting"},
        {m_dhcp, "DHCPRadio", "Automatically obtain an IP Address (DHCP)"},
        {m_staticIp, "StaticIPRadio", "Set IP Address configuration manually"},
        {m_pppoe, "PPPoERadio", "PPPoE"}};
    for (const auto& [radio, key, defaultText] : radios) {
        ui::StyleRecord entry = style(key, defaultText);
        // The keep-current radio always keeps its own place.
        if (radio != m_keepCurrent)
            entry.rect.translate(0, -shift);
        placeControl(*radio, entry);
        radio->setText(entry.text);
        radio->setTextColor(ui::palette::kPrimaryText);
    }
}

Choice NetworkPage::checkedChoice() const
{
    // The first checked radio in this order wins; when none is checked, the result is Dhcp.
    if (m_keepCurrent->isChecked())
        return Choice::KeepCurrent;
    if (m_staticIp->isChecked())
        return Choice::StaticIp;
    if (m_pppoe->isChecked())
        return Choice::Pppoe;
    return Choice::Dhcp;
}

// A new hand-over from the search page: the radios show what the flow decided for that
// camera. Coming back from the static IP page they keep the user's choice.
void NetworkPage::showChoicesOfFlow()
{
    const app::NetworkPageFlow& flow = m_session.networkPage();
    // While the flow's load count equals the one shown, nothing is reset. Coming back from the
    // static IP page therefore keeps the user's pick.
    if (flow.loadCount() == m_shownLoad)
        return;
    m_shownLoad = flow.loadCount();
    m_keepCurrent->setVisible(flow.canKeepCurrent());
    // The PPPoE radio shows only when the flow itself checked PPPoE.
    m_pppoe->setVisible(flow.checkedChoice() == Choice::Pppoe);
    radio(flow.checkedChoice()).setChecked(true);
    // The keep-current radio's visibility may just have changed, and with it the shift, so the
    // places are worked out again.
    applyRadioTexts();
}

void NetworkPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    m_progress->hide();
    showChoicesOfFlow();
}

// Back to the search page, which searches again.
void NetworkPage::back()
{
    base::DebugLog(2, "Lumeris::Click back button on network select page.");
    // The session first steps back from the network page, then starts a search with the search
    // page's wait time.
    m_session.back(app::PageId::Network);
    m_session.search(app::SearchPageFlow::kSearchWaitMs);
}

void NetworkPage::onBusyChanged(bool busy)
{
    // The exit button is not in this list, so it stays usable while the session is busy.
    for (QWidget* control : std::initializer_list<QWidget*>{m_keepCurrent, m_dhcp, m_staticIp,
                                                            m_pppoe, &backButton(), &nextButton()})
        control->setEnabled(!busy);
}

} // namespace pages
