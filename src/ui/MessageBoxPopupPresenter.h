#pragma once

#include "base/PopupPresenter.h"

#include <QPoint>
#include <QSize>

class QWidget;

namespace ui {

// The wizard's popups: a modal message in the skin's card look with one OK, over the
// window in front, placed so that it covers none of its fields where it can and never the
// field with the focus when another place is free.
class MessageBoxPopupPresenter final : public base::PopupPresenter
{
public:
    void showWarning(const QString& caption, const QString& text) override;
};

// The screen place of a popup of that size over a window, clear of its visible fields.
QPoint popupPositionOver(const QWidget& window, QSize popup);

} // namespace ui
