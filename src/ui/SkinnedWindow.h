#pragma once

#include <optional>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace ui {

class SkinResources;

// A borderless window drawn from the skin: a background bitmap at the origin, a rounded
// outline, dragged by any free area. Enter and Escape do nothing (a page is left only by
// its buttons) and closing it from the desktop asks the program to end. Pages, the login
// dialog and the progress windows are built on it.
class SkinnedWindow : public QWidget
{
    Q_OBJECT
public:
    SkinnedWindow(const SkinResources& skin, QSize size, int cornerDiameter,
                  unsigned int backgroundId, QWidget* parent = nullptr);

    const SkinResources& skin() const { return m_skin; }
    void setBackground(unsigned int backgroundId);
    // Whether the background comes from the skin (false: the plain fallback look).
    bool hasSkinBackground();
    // Draws the panel edge along the rounded outline over the background too: for a small
    // window whose square panel art the rounded region would otherwise cut at the corners.
    void setOutlined(bool outlined);

Q_SIGNALS:
    // The desktop asked to close the window (a window manager's close button, Alt+F4).
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const QPixmap& background();
    void paintOutline(QPainter& painter) const;

    const SkinResources& m_skin;
    const int m_cornerDiameter;
    bool m_outlined = false;
    unsigned int m_backgroundId;
    QPixmap m_background; // at m_backgroundRatio
    qreal m_backgroundRatio = 0;
    std::optional<QPoint> m_dragOffset; // from the window's corner to the pressed point
};

} // namespace ui
