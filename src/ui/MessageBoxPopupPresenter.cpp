#include "ui/MessageBoxPopupPresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

void MessageBoxPopupPresenter::showWarning(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace ui
