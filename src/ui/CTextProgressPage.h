#pragma once

#include "ui/SkinnedWindow.h"

#include <functional>
#include <QTimer>

class QLabel;

namespace ui {

class CPictureEx;

// The small window of a long job: the moving progress strip, a status line under it and
// the time since the window appeared ("mm:ss"), refreshed twice a second while shown.
class CTextProgressPage : public SkinnedWindow
{
    Q_OBJECT
public:
    // Milliseconds of a steady clock; the window measures the elapsed time with it.
    using Clock = std::function<qint64()>;

    explicit CTextProgressPage(const SkinResources& skin, QWidget* parent = nullptr,
                               Clock clock = {});

    void setStatusText(const QString& text);
    QString statusText() const;
    QString elapsedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showElapsedTime();

    Clock m_clock;
    qint64 m_shownAtMs = 0;
    QTimer m_elapsedTimer;
    CPictureEx* m_strip;
    QLabel* m_status;
    QLabel* m_elapsed;
};

} // namespace ui
