#pragma once

#include "ui/SkinnedWindow.h"

namespace app {
class WizardSession;
}

namespace ui {

class CPictureEx;

// The spinner window shown while a flow waits: it appears centred over its page, stays
// above it, never takes the focus from it, and disappears when the wait ends.
class CProgressBarPage : public SkinnedWindow
{
    Q_OBJECT
public:
    CProgressBarPage(const SkinResources& skin, QWidget* page);

    // Shows the window while the session's flows wait.
    void follow(const app::WizardSession& session);
    void setWaiting(bool waiting);

    const CPictureEx& spinner() const { return *m_spinner; }

private:
    void placeOverPage();

    CPictureEx* m_spinner;
};

} // namespace ui
