#pragma once

#include "ui/ElapsedTimeLabel.h"
#include "ui/SkinnedWindow.h"

namespace app {
class WizardSession;
}

namespace ui {

class BusyRing;
class CPictureEx;

// The waiting window shown while a flow waits: the skin's spinner (or a ring of dots without
// it), one line naming the step waited for and the time since the wait began. It appears
// centred over its page, stays above it, never takes the focus from it, and disappears when
// the wait ends or its page is hidden.
class CProgressBarPage : public SkinnedWindow
{
    Q_OBJECT
public:
    CProgressBarPage(const SkinResources& skin, QWidget* page, ElapsedTimeLabel::Clock clock = {});

    // Shows the window, with the session's step, while the session's flows wait and its
    // page is the one shown; so only one waiting window shows for the whole wizard.
    void follow(const app::WizardSession& session);
    void setWaiting(bool waiting);
    // The line naming the step (shortened with "..." where it does not fit; the window's
    // accessible description and the line's accessible name keep it whole).
    void setStepText(const QString& text);
    QString stepText() const { return m_stepText; }
    QString shownStepText() const;
    QString elapsedText() const;

    const CPictureEx& spinner() const { return *m_spinner; }
    // The plain look's waiting sign, where the skin has no spinner; else null.
    const BusyRing* busyRing() const { return m_busyRing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWait(bool waiting);
    void placeOverPage();

    const app::WizardSession* m_session = nullptr;
    CPictureEx* m_spinner;
    BusyRing* m_busyRing = nullptr;
    QLabel* m_step;
    ElapsedTimeLabel* m_elapsed;
    QString m_stepText;
    QPixmap m_panel; // the skin's panel at m_panelRatio
    qreal m_panelRatio = 0;
};

} // namespace ui
