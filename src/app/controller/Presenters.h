#pragma once

#include "app/controller/LoginPrompt.h"
#include "base/PopupPresenter.h"

#include <optional>
#include <QString>
#include <QUrl>

namespace app {

// A file the user chose to write, with the filter that was selected in the dialog (as
// given, or empty when the dialog tells none).
struct ChosenFile
{
    QString path;
    QString filter;
};

// Asks the user for a file: file dialogs in the wizard, the paths given on the command
// line in lumeris-cli, fixed answers in tests.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // A file to read; nullopt when the user cancels. filter as "Name (*.ext)".
    virtual std::optional<QString> openFile(const QString& filter) = 0;
    // A file to write (the user agreed to replace an existing one); nullopt on cancel.
    // filter: one or more "Name (*.ext)", ";;" between two.
    virtual std::optional<ChosenFile> saveFile(const QString& filter,
                                               const QString& defaultSuffix) = 0;
};

// Opens a web address or a file with the desktop's default program.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

// Everything a front end supplies that talks to the user: the core asks through these
// and never draws anything itself.
struct Presenters
{
    base::PopupPresenter& popups;
    LoginPrompt& login;
    FileChooser& files;
    UrlOpener& urls;
};

} // namespace app
