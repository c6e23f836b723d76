#pragma once

#include "ui/TransparentChoice.h"

#include <QCheckBox>

namespace ui {

// The skin's check box: a 16 px indicator that turns gold when on.
class CTransparentCheckBox : public TransparentChoice<QCheckBox>
{
    Q_OBJECT
public:
    explicit CTransparentCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintIndicator(QPainter& painter) override;
};

} // namespace ui
