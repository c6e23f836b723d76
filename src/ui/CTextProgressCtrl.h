#pragma once

#include <optional>
#include <QColor>
#include <QString>
#include <QWidget>

namespace ui {

// A progress bar that draws itself: the done part in the bar colour, the rest in the
// background colour, and (lying flat only) the bar's own text or the percentage centred in
// white. A vertical bar fills from the bottom and shows no text. An empty range
// (upper == lower) draws nothing.
class CTextProgressCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CTextProgressCtrl(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    void setPosition(int position);
    int position() const { return m_position; }
    // Shown instead of the percentage; empty shows the percentage again.
    void setText(const QString& text);
    void setBarColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);
    void setShowText(bool show);
    void setOrientation(Qt::Orientation orientation);

    // The part done, 0..1; none for an empty range.
    std::optional<qreal> fraction() const;
    // What the bar writes over itself: its own text or the percentage done.
    QString shownText() const;

protected:
    // Qt draws widgets into a back buffer and shows it at once, so the bar never flickers.
    void paintEvent(QPaintEvent* event) override;

private:
    void drawText(QPainter& painter) const;

    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    QString m_text;
    QColor m_barColour;
    QColor m_backgroundColour;
    bool m_showText = false;
    Qt::Orientation m_orientation = Qt::Horizontal;
};

} // namespace ui
