#pragma once

#include "app/controller/Presenters.h"
#include "base/PopupPresenter.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Presenters for a session under test: nothing reaches a screen, a file dialog or a browser,
// and the test can read what would have.
namespace testing_support {

class RecordingPopups final : public base::PopupPresenter
{
public:
    // What is kept of each popup.
    enum class Keep
    {
        Text,
        CaptionAndText, // as "caption | text"
    };

    explicit RecordingPopups(Keep keep = Keep::Text) : m_keep(keep) {}
    void showWarning(const QString& caption, const QString& text) override
    {
        shown.append(m_keep == Keep::CaptionAndText ? caption + QStringLiteral(" | ") + text
                                                    : text);
    }
    QStringList shown;

private:
    Keep m_keep;
};

// The user cancels every login prompt.
class CancellingLogin final : public app::LoginPrompt
{
public:
    bool ask(QString&, QString&) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

// The user chooses the file named in chosen (cancels while it is empty); a save dialog
// reports chosenFilter as selected, or its first filter as a dialog does when the user
// picks none. The filters the dialogs were opened with are kept.
class FixedFileChooser final : public app::FileChooser
{
public:
    std::optional<QString> openFile(const QString& filter) override { return choose(filter); }
    std::optional<app::ChosenFile> saveFile(const QString& filter, const QString&) override
    {
        const std::optional<QString> path = choose(filter);
        if (!path)
            return std::nullopt;
        return app::ChosenFile{.path = *path,
                               .filter = chosenFilter.isEmpty()
                                             ? filter.section(QStringLiteral(";;"), 0, 0)
                                             : chosenFilter};
    }
    QString chosen;
    QString chosenFilter;
    QStringList filters;

private:
    std::optional<QString> choose(const QString& filter)
    {
        filters.append(filter);
        return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
    }
};

// Keeps what would have been opened and reports it opened.
class RecordingUrlOpener final : public app::UrlOpener
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

} // namespace testing_support
