/*
 * Implements the app's file and URL presenters on Qt's desktop services. File dialogs open over
 * the active window, and chosen() turns the empty path of a cancelled dialog into std::nullopt.
 * Saving uses a dialog object rather than a static call, so the default suffix can be set and the
 * selected name filter can travel back with the path.
 */
#include "ui/DesktopPresenters.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>

namespace ui {

namespace {

// Qt's dialogs give an empty string on cancel, so an empty path maps to no choice.
std::optional<QString> chosen(const QString& path)
{
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace

std::optional<QString> DialogFileChooser::openFile(const QString& filter)
{
    return chosen(
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(), filter));
}

// The dialog asks before an existing file is replaced.
std::optional<app::ChosenFile> DialogFileChooser::saveFile(const QString& filter,
                                                           const QString& defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A rejected dialog and an accepted one with no selection both count as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const std::optional<QString> path = chosen(dialog.selectedFiles().constFirst());
    if (!path)
        return std::nullopt;
    // The filter goes back with the path and names which of the offered filters was selected.
    return app::ChosenFile{.path = *path, .filter = dialog.selectedNameFilter()};
}

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace ui
