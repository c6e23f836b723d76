#pragma once

#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

namespace app {
class WizardSession;
struct ConnectionFailureAdvice;
} // namespace app

namespace pages {

// The page shown when the camera did not answer after its configuration: why it failed,
// what to check or which settings to use, Try again (a new search) and Finish.
class ConnectionFailurePage final : public ui::PageFrame
{
    Q_OBJECT

public:
    ConnectionFailurePage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CfkPicture& causeLabel() { return *m_cause; }
    ui::CfkPicture& adviceLabel() { return *m_advice; }
    ui::CfkPicture& tryHintLabel() { return *m_tryHint; }
    // Try again leads in Next's place, Finish stands in Back's.
    ui::CfkPicture& tryAgainButton() { return nextButton(); }
    ui::CfkPicture& finishButton() { return backButton(); }

    // Shows why the configuration failed, the advice under it and the try-again hint
    // below the advice. Each showing of the page shows the advice for the failure met.
    void showAdvice(const app::ConnectionFailureAdvice& advice);

protected:
    void applyTexts() override;

private:
    app::WizardSession& m_session;
    ui::CfkPicture* m_cause;
    ui::CfkPicture* m_advice;
    ui::CfkPicture* m_tryHint;
};

} // namespace pages
