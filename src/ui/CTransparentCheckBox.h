#pragma once

#include <QCheckBox>

namespace ui {

// The skin's check box: a 16 px indicator that turns gold when on and text in the colour
// the page sets, drawn over the page without erasing it. Takes Tab focus (shown by a
// gold ring) and toggles on Space.
class CTransparentCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CTransparentCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_textColor;
};

} // namespace ui
