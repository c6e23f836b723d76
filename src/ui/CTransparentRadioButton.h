#pragma once

#include "ui/TransparentChoice.h"

#include <QRadioButton>

namespace ui {

// The skin's radio button: a 16 px indicator that turns gold when on.
class CTransparentRadioButton : public TransparentChoice<QRadioButton>
{
    Q_OBJECT
public:
    explicit CTransparentRadioButton(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintIndicator(QPainter& painter) override;
};

} // namespace ui
