#pragma once

#include "ui/ChoicePainting.h"
#include "ui/SkinPalette.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPaintEvent>

namespace ui {

// What the skin's check box and radio button share: drawn over the page without erasing
// it, text in the colour the page sets, a click anywhere on the control, Tab focus (shown
// by a gold ring), Space toggles. Button is QCheckBox or QRadioButton; the control draws
// its own indicator.
template <typename Button> class TransparentChoice : public Button
{
public:
    TransparentChoice(const QString& text, QWidget* parent)
        : Button(text, parent), m_textColor(palette::kPrimaryText)
    {
        this->setAutoFillBackground(false);
        this->setFocusPolicy(Qt::StrongFocus);
    }

    void setTextColor(const QColor& color)
    {
        m_textColor = color;
        this->update();
    }
    QColor textColor() const { return m_textColor; }
    QSize sizeHint() const override { return choiceSizeHint(*this); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    virtual void paintIndicator(QPainter& painter) = 0;

    bool hitButton(const QPoint& position) const override
    {
        return this->rect().contains(position);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        prepareChoicePainter(painter, *this);
        paintIndicator(painter);
        paintChoiceTextAndFocus(painter, *this, m_textColor);
    }
    // The indicator lights up under the mouse.
    void enterEvent(QEnterEvent* event) override
    {
        this->update();
        Button::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        this->update();
        Button::leaveEvent(event);
    }

private:
    QColor m_textColor;
};

} // namespace ui
