#pragma once

#include "app/controller/Presenters.h"

namespace ui {

// Files are chosen in the desktop's file dialogs, over the page in front.
class DialogFileChooser final : public app::FileChooser
{
public:
    std::optional<QString> openFile(const QString& filter) override;
    std::optional<app::ChosenFile> saveFile(const QString& filter,
                                            const QString& defaultSuffix) override;
};

// Web pages and files open in the desktop's default programs.
class DesktopUrlOpener final : public app::UrlOpener
{
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace ui
