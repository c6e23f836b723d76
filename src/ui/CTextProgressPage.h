#pragma once

#include "ui/ElapsedTimeLabel.h"
#include "ui/SkinnedWindow.h"

class QLabel;

namespace ui {

class CPictureEx;
class MarqueeStrip;

// The small window of a long job: the moving progress strip (the skin's animation, or a
// sweeping highlight without it), a status line under it and
// the time since the window appeared ("mm:ss"), refreshed twice a second while shown.
class CTextProgressPage : public SkinnedWindow
{
    Q_OBJECT
public:
    // Milliseconds of a steady clock; the window measures the elapsed time with it.
    using Clock = ElapsedTimeLabel::Clock;

    explicit CTextProgressPage(const SkinResources& skin, QWidget* parent = nullptr,
                               Clock clock = {});

    void setStatusText(const QString& text);
    QString statusText() const;
    QString elapsedText() const;
    const MarqueeStrip* marquee() const { return m_marquee; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CPictureEx* m_strip;
    MarqueeStrip* m_marquee = nullptr; // the plain look's strip, where the skin has none
    QLabel* m_status;
    ElapsedTimeLabel* m_elapsed;
};

} // namespace ui
