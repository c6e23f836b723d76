#include "pages/ConnectionFailurePage.h"

#include "app/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("ConnectionFailurePage.Style");
constexpr unsigned int kBackground = 10027;

} // namespace

ConnectionFailurePage::ConnectionFailurePage(const ui::SkinResources& skin,
                                             app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground), m_session(session),
      m_title(new ui::CfkPicture(skin, this)), m_cause(new ui::CfkPicture(skin, this)),
      m_advice(new ui::CfkPicture(skin, this)), m_tryHint(new ui::CfkPicture(skin, this)),
      m_tryAgain(new ui::CfkPicture(skin, this)), m_finish(new ui::CfkPicture(skin, this)),
      m_version(new ui::CfkPicture(skin, this)), m_copyright(new ui::CfkPicture(skin, this))
{
    applyTexts();
    setTabChain({m_finish, m_tryAgain});
    setOpeningControls({m_tryAgain});

    connect(m_tryAgain, &ui::CfkPicture::clicked, this, [this] {
        m_session.finishPages().searchAgain("Lumeris::Click try again button on failure page.");
    });
    connect(m_finish, &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click finish button on failure page.");
        Q_EMIT closeRequested();
    });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on failure page."); });
}

// Every showing reads the texts again and composes the advice for the failure just met.
void ConnectionFailurePage::applyTexts()
{
    PageFrame::applyTexts();
    const QColor& grey = ui::palette::kSecondaryText;
    m_title->setLook(labelLook(style("LFirst", "Sorry! Can't connect to IPCam!!"),
                               ui::palette::kPrimaryText, false));
    ui::StyleRecord version = style("L6", "v1.2");
    version.text = m_session.application().productVersionText();
    m_version->setLook(labelLook(version, grey, false));
    m_copyright->setLook(labelLook(style("L10", kCopyrightLine), grey, false));
    m_tryAgain->setLook(nextButtonLook(style("LabelTry", "Try again")));
    m_finish->setLook(backButtonLook(style("LabelFinish", "Finish")));
    showAdvice(m_session.finishPages().failureAdvice());
}

void ConnectionFailurePage::showAdvice(const app::ConnectionFailureAdvice& advice)
{
    ui::StyleRecord cause = style("CauseLabel", "");
    cause.text = advice.cause;
    m_cause->setLook(labelLook(cause, ui::palette::kError, true));

    ui::StyleRecord adviceStyle = style("WarningLabel", "IP Camera(%s) has no response.");
    adviceStyle.text = advice.advice;
    m_advice->setLook(labelLook(adviceStyle, ui::palette::kPrimaryText, true));
    m_advice->setVisible(advice.kind != app::ConnectionFailureAdvice::Kind::None);

    ui::StyleRecord tryHint = style("LSec", "Please try again or set by yourself");
    tryHint.rect.translate(0, -advice.secondLineRaise);
    m_tryHint->setLook(labelLook(tryHint, ui::palette::kSecondaryText, true));
}

} // namespace pages
