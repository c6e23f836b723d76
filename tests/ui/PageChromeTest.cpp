// The chrome a page configures: only the texts and buttons it names, in the places and
// with the texts of its style section, the program's version whatever the file says, the
// defaults where the file has none, and each footer button in the look the page asks for.
#include "ui/PageChrome.h"

#include "app/startup/ResourceLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

using Look = ui::FooterButton::Look;

// Matches the bracketed style section in kLanguageFile.
const QString kStyleSection = QStringLiteral("TestPage.Style");

constexpr char kLanguageFile[] = "[TestPage.Style]\n"
                                 "Heading=80, 32, 480, 32, 1, 18, Arial\n"
                                 "Version=48, 424, 160, 16, 0, 9, Arial\n"
                                 "Previous=488, 424, 96, 34, 0, 10, Arial\n"
                                 "Onward=600, 424, 96, 34, 1, 10, Arial\n"
                                 "Copyright=48, 444, 400, 16, 0, 9, Arial\n"
                                 "Upgrade=80, 40, 480, 32, 1, 18, Arial\n"
                                 "[TestPage]\n"
                                 "Heading=Choose a camera\n"
                                 "Version=v0.0 from the file\n"
                                 "Previous=Go back\n"
                                 "Upgrade=Upgrade Firmware\n";

class PageChromeTest : public ::testing::Test
{
protected:
    // Writes the language file before each test. The QFile closes when the constructor returns, so
    // the file is complete before the test reads it. A failed open is reported but the test still
    // runs.
    PageChromeTest()
    {
        QFile file(m_languageFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLanguageFile);
    }

    // The texts the chrome's labels and footer buttons show, each with its place.
    static QStringList shown(const QWidget& page, ui::PageChrome& chrome)
    {
        QStringList texts;
        // Exit and minimise are skipped so the list holds only the labels and footer buttons the
        // page configured.
        for (const ui::CfkPicture* control : page.findChildren<ui::CfkPicture*>()) {
            if (control == &chrome.exitButton() || control == &chrome.minimiseButton())
                continue;
            const QRect place = control->geometry();
            texts.append(QStringLiteral("%1 @%2,%3")
                             .arg(control->shownText())
                             .arg(place.x())
                             .arg(place.y()));
        }
        // Sorting makes the comparison independent of the order findChildren returns.
        texts.sort();
        return texts;
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    QTemporaryDir m_folder;
    // m_folder is declared first, so the temporary folder exists when this path is built.
    QString m_languageFile = m_folder.filePath(QStringLiteral("Setup_XX.ini"));
    app::ResourceLibrary m_noLibrary; // never bound: the plain look
    // Initialised after m_noLibrary, which it is built from.
    ui::SkinResources m_skin{m_noLibrary};
    QWidget m_page;
};

} // namespace

TEST_F(PageChromeTest, ShowsOnlyWhatThePageNamesFromItsStyleSection)
{
    ui::PageChrome chrome(m_skin, m_page,
                          {.title = {"Heading", "Unused default"},
                           .versionText = QStringLiteral("v1.2.3.4"),
                           .versionKey = "Version",
                           .copyright = {},
                           .back = {"Previous", "Back", Look::Outlined},
                           .next = {}});
    chrome.applyTexts(kStyleSection, m_languageFile);

    // An empty next entry creates no button at all.
    EXPECT_EQ(chrome.nextButton(), nullptr);
    ASSERT_NE(chrome.backButton(), nullptr);
    EXPECT_EQ(chrome.backButton()->geometry(), QRect(488, 424, 96, 34));
    // Heading and Previous take the file's texts over their defaults. The version shows the
    // program's text, not the file's "v0.0 from the file".
    EXPECT_EQ(shown(m_page, chrome), (QStringList{QStringLiteral("Choose a camera @80,32"),
                                                  QStringLiteral("Go back @488,424"),
                                                  QStringLiteral("v1.2.3.4 @48,424")}));
    // Exit and minimise keep their places at the top right when the file has none.
    EXPECT_EQ(chrome.exitButton().geometry(), QRect(644, 16, 60, 37));
    // Exit's right edge is at 704. Minimise ends at 636, 8 px before Exit.
    EXPECT_EQ(chrome.minimiseButton().geometry(), QRect(599, 16, 37, 37));
}

TEST_F(PageChromeTest, DefaultsStandInForTextsTheFileLacksAndTheTitleFollowsTheTask)
{
    // versionKey is null, so no version label is made, even though the file has a Version place.
    ui::PageChrome chrome(m_skin, m_page,
                          {.title = {"Heading", "Unused default"},
                           .versionKey = nullptr,
                           .copyright = {"Copyright", "Copyright (C) Test"},
                           .back = {},
                           .next = {"Onward", "Next", Look::Primary}});
    chrome.applyTexts(kStyleSection, m_languageFile);
    EXPECT_EQ(shown(m_page, chrome), (QStringList{QStringLiteral("Choose a camera @80,32"),
                                                  QStringLiteral("Copyright (C) Test @48,444"),
                                                  QStringLiteral("Next @600,424")}));

    // Changing the title key takes effect only on the next applyTexts. After that the Heading
    // label is gone and Upgrade shows the file's text at its own place.
    chrome.setTitle({"Upgrade", "Unused default"});
    chrome.applyTexts(kStyleSection, m_languageFile);
    EXPECT_EQ(shown(m_page, chrome), (QStringList{QStringLiteral("Copyright (C) Test @48,444"),
                                                  QStringLiteral("Next @600,424"),
                                                  QStringLiteral("Upgrade Firmware @80,40")}));
}

// Each look draws from its own bitmaps: the outlined Back, the gold Next, the wide plate.
TEST_F(PageChromeTest, FooterButtonsTakeTheLookThePageAsksFor)
{
    // Each look is paired with the normal bitmap id the Next button should take.
    const struct
    {
        Look look;
        unsigned int normalBitmap;
    } cases[] = {{Look::Outlined, 10040}, {Look::Primary, 10042}, {Look::Wide, 10050}};
    for (const auto& c : cases) {
        // A fresh page for each case keeps earlier chromes' controls out of this one.
        QWidget page;
        ui::PageChrome chrome(m_skin, page,
                              {.title = {},
                               .versionKey = nullptr,
                               .copyright = {},
                               .back = {},
                               .next = {"Onward", "Next", c.look}});
        chrome.applyTexts(kStyleSection, m_languageFile);
        // The look is streamed so a failure names the case.
        EXPECT_EQ(chrome.nextButton()->look().normalBitmap, c.normalBitmap) << int(c.look);
        EXPECT_TRUE(chrome.nextButton()->isButton()) << int(c.look);
    }
}
