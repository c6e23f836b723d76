#pragma once

#include "ui/SkinnedWindow.h"

namespace app {
class WizardSession;
}

namespace ui {

class BusyRing;
class CPictureEx;

// The spinner window shown while a flow waits (the skin's spinner, or a ring of dots
// without it): it appears centred over its page, stays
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
    // The plain look's waiting sign, where the skin has no spinner; else null.
    const BusyRing* busyRing() const { return m_busyRing; }

private:
    void placeOverPage();

    CPictureEx* m_spinner;
    BusyRing* m_busyRing = nullptr;
};

} // namespace ui
