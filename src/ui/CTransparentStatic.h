#pragma once

#include <QLabel>

namespace ui {

// Text drawn straight onto the page: white by default, never filling its background.
class CTransparentStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CTransparentStatic(const QString& text = QString(), QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    // Also repaints the page under the label, so no trace of the old text remains.
    void setText(const QString& text);
};

} // namespace ui
