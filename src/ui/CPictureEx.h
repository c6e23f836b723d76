#pragma once

#include "ui/GifFrames.h"

#include <optional>
#include <QColor>
#include <QList>
#include <QTimer>
#include <QWidget>

namespace ui {

class SkinResources;

// Shows a picture of the skin: a GIF plays frame after frame with each frame's delay and
// starts again after the last; any other image stays still. Everything, the frame
// changes included, happens on the user-interface thread, so a frame is never freed
// while it is drawn. Pictures are drawn scaled into the control with their aspect
// ratio kept, over the GIF's background colour.
class CPictureEx : public QWidget
{
    Q_OBJECT
public:
    explicit CPictureEx(QWidget* parent = nullptr);

    // Replaces the picture (and stops a running animation). False, with nothing shown,
    // when the bytes hold no picture.
    bool load(const QByteArray& bytes);
    // Loads the skin's "Gif" resource of that id.
    bool loadResource(const SkinResources& skin, unsigned int resourceId);
    // Shows the first frame and, for an animation, starts playing it.
    void draw();
    // Stops the animation at the frame shown.
    void stop();

    bool isAnimating() const { return m_frameTimer.isActive(); }
    int frameCount() const { return int(m_frames.size()); }
    int currentFrame() const { return m_current; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showNextFrame();
    void scheduleCurrentFrame();

    QList<PictureFrame> m_frames;
    std::optional<QColor> m_background;
    int m_current = 0;
    QTimer m_frameTimer;
};

} // namespace ui
