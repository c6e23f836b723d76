#pragma once

#include "ui/PictureLook.h"
#include "ui/PicturePainting.h"

#include <QTimer>
#include <QWidget>

namespace ui {

class SkinResources;

// A control drawn from the skin: a button from up to four state bitmaps (or a plain gold
// plate when the skin lacks them) or a text label that shortens itself with "..." and
// shows its full text as a tooltip. Buttons take keyboard focus and click on Space.
class CfkPicture : public QWidget
{
    Q_OBJECT
public:
    explicit CfkPicture(const SkinResources& skin, QWidget* parent = nullptr);

    // Loads the look's bitmaps, places the control (a zero rectangle keeps its geometry)
    // and shows the normal state.
    void setLook(const PictureLook& look);
    // Takes the look's text, font, colours, flags and tooltip; keeps the bitmaps and
    // the geometry.
    void applyLook(const PictureLook& look);
    const PictureLook& look() const { return m_look; }

    // One of PictureState; repaints only on a change, ignores other values.
    void setState(int state);
    int state() const { return m_state; }

    PictureKind kind() const;
    bool isButton() const;
    // The text as drawn (a label's text may be shortened) and the tooltip shown on hover.
    QString shownText() const { return m_shownText; }
    QString toolTipText() const { return m_toolTip; }
    // Clicks as the mouse would, when enabled: clicked follows from the event loop.
    void click();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool showsHover() const;
    bool hasFlag(unsigned int flag) const;
    void loadBitmaps();
    void refreshPresentation();
    void refreshShownText();
    // Leaves the pressed look for hover or normal.
    void endPress(bool hovered);
    QColor textColor() const;
    void paintButton(QPainter& painter);
    void showToolTip();
    void hideToolTip();

    const SkinResources& m_skin;
    PictureLook m_look;
    PictureBitmaps m_bitmaps;
    qreal m_bitmapRatio = 0;
    int m_state = Normal;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
    QString m_shownText;
    QString m_toolTip;
    QTimer m_toolTipDelay;
};

} // namespace ui
