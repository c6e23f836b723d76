/*
 * Builds the page shown when the camera stops answering after its configuration. Its footer puts
 * Finish in Back's slot and Try again in Next's, and three labels hold the cause, the advice and
 * the hint. Each text refresh asks the session's finish pages for the current failure advice and
 * lays it out through showAdvice.
 */
#include "pages/ConnectionFailurePage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("ConnectionFailurePage.Style");
constexpr unsigned int kBackground = 10027;

// Finish ends the program in the place of Back; Try again, a new search, leads.
ui::PageChromeConfig chromeConfig(app::WizardSession& session)
{
    ui::PageChromeConfig chrome = ui::numberedChromeConfig(
        {"LFirst", "Sorry! Can't connect to IPCam!!"}, session.application().productVersionText(),
        "L6", {"L10", ui::kCopyrightLine});
    chrome.back = {"LabelFinish", "Finish", ui::FooterButton::Look::Outlined};
    // Try again takes the primary look and is the control focused first on opening.
    chrome.next = {"LabelTry", "Try again", ui::FooterButton::Look::Primary};
    return chrome;
}

} // namespace

ConnectionFailurePage::ConnectionFailurePage(const ui::SkinResources& skin,
                                             app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground, chromeConfig(session)),
      m_session(session), m_cause(new ui::CfkPicture(skin, this)),
      m_advice(new ui::CfkPicture(skin, this)), m_tryHint(new ui::CfkPicture(skin, this))
{
    applyTexts();
    setOpeningControls({&tryAgainButton()});

    connect(&tryAgainButton(), &ui::CfkPicture::clicked, this, [this] {
        m_session.finishPages().searchAgain(app::PageId::ConnectionFailure,
                                            "Lumeris::Click try again button on failure page.");
    });
    connect(&finishButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click finish button on failure page.");
        // Finish ends by emitting closeRequested for whoever holds the page.
        Q_EMIT closeRequested();
    });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on failure page."); });
}

// Every showing reads the texts again and composes the advice for the failure just met.
void ConnectionFailurePage::applyTexts()
{
    PageFrame::applyTexts();
    showAdvice(m_session.finishPages().failureAdvice());
}

void ConnectionFailurePage::showAdvice(const app::ConnectionFailureAdvice& advice)
{
    ui::StyleRecord cause = style("CauseLabel", "");
    cause.text = advice.cause;
    // The cause text replaces the style's default; the style keeps only its place and font.
    m_cause->setLook(labelLook(cause, ui::palette::kError, true));

    ui::StyleRecord adviceStyle = style("WarningLabel", "IP Camera(%s) has no response.");
    adviceStyle.text = advice.advice;
    m_advice->setLook(labelLook(adviceStyle, ui::palette::kPrimaryText, true));
    // With Kind::None the advice label hides, while the cause and the hint still show.
    m_advice->setVisible(advice.kind != app::ConnectionFailureAdvice::Kind::None);

    ui::StyleRecord tryHint = style("LSec", "Please try again or set by yourself");
    // The hint moves up by secondLineRaise: with a raise of 20, a rect at y 300 lands at y 280.
    tryHint.rect.translate(0, -advice.secondLineRaise);
    m_tryHint->setLook(labelLook(tryHint, ui::palette::kSecondaryText, true));
}

} // namespace pages
