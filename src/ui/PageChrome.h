#pragma once

#include <QString>

class QWidget;

namespace ui {

class CfkPicture;
class SkinResources;

// The copyright line the pages show when the language file has none.
inline constexpr char kCopyrightLine[] = "Copyright (C) Talvenor. All rights reserved.";

// A text of the chrome: its key in the page's style section and the text shown when the
// language file has none. Without a key the page does not show it.
struct ChromeText
{
    const char* key = nullptr;
    const char* defaultText = "";
};

// A button of the footer band; without a key the page does not show it.
struct FooterButton
{
    enum class Look
    {
        Outlined, // Back and the other secondary actions
        Primary,  // Next, the gold plate
        Wide,     // the wide gold plate
    };
    const char* key = nullptr;
    const char* defaultText = "";
    Look look = Look::Outlined;
};

// What a page shows in its header and footer bands and under which keys the language file
// places it. The defaults are the keys of the pages that name their labels; a page names
// its own where they differ, and leaves out the texts and buttons it does not show.
struct PageChromeConfig
{
    // The header's buttons, read from headerSection when that is not empty.
    QString exit = QStringLiteral("ExitButton");
    QString minimise = QStringLiteral("MinButton");
    QString headerSection = {};
    ChromeText title = {"TitleLabel"};
    // The program's version, shown in the footer at the place of versionKey.
    QString versionText = {};
    const char* versionKey = "VersionLabel";
    ChromeText copyright = {"CopyrightLabel", kCopyrightLine};
    FooterButton back = {"BackButton", "Back", FooterButton::Look::Outlined};
    FooterButton next = {"NextButton", "Next", FooterButton::Look::Primary};
};

// The chrome of a page that numbers its labels: the title, version and copyright under the
// page's numbers, LabelExit, and Back and Next as LabelBack and LabelNext.
PageChromeConfig numberedChromeConfig(ChromeText title, QString versionText, const char* versionKey,
                                      ChromeText copyright);

// The chrome every page shows around its own content: in the header the title, Exit and
// minimise; in the footer the version, the copyright and Back and Next. It makes them as
// controls of the page and reads their places and texts from the page's style section.
class PageChrome final
{
public:
    PageChrome(const SkinResources& skin, QWidget& page, PageChromeConfig config);
    PageChrome(const PageChrome&) = delete;
    PageChrome& operator=(const PageChrome&) = delete;

    CfkPicture& exitButton() { return *m_exit; }
    CfkPicture& minimiseButton() { return *m_minimise; }
    // Null where the page does not show it.
    CfkPicture* backButton() { return m_back; }
    CfkPicture* nextButton() { return m_next; }
    CfkPicture* versionLabel() { return m_version; }

    // The title's key and default text, for a page whose title changes with its task.
    void setTitle(ChromeText title);
    // Reads every place and text again from the language file.
    void applyTexts(const QString& styleSection, const QString& languageFile);

private:
    PageChromeConfig m_config;
    CfkPicture* m_exit;
    CfkPicture* m_minimise;
    CfkPicture* m_title;
    CfkPicture* m_version;
    CfkPicture* m_copyright;
    CfkPicture* m_back;
    CfkPicture* m_next;
};

} // namespace ui
