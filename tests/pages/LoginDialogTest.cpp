// The login dialog: OK only with a user name, both texts required, Enter and Escape, and
// the program's exit ending the wait.
#include "pages/LoginDialog.h"

#include "app/startup/ResourceLibrary.h"
#include "base/PopupPresenter.h"
#include "base/StopRequest.h"
#include "base/TextLookup.h"
#include "support/FakePresenters.h"
#include "ui/CfkPicture.h"
#include "ui/SkinResources.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class LoginDialogTest : public ::testing::Test
{
protected:
    ~LoginDialogTest() override { base::clearStopRequest(); }

    // Runs the dialog while `act` plays the user's part once it shows.
    bool runWith(pages::LoginDialog& dialog, const std::function<void()>& act)
    {
        QTimer::singleShot(0, &dialog, act);
        return dialog.run();
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    base::TextLookup m_texts; // no language file: the built-in texts
    testing_support::RecordingPopups m_popups;
    ui::SkinResources m_skin{nullptr, nullptr}; // the plain look
};

} // namespace

TEST_F(LoginDialogTest, OkTakesBothTextsAndIsOnlyEnabledWithAUserName)
{
    pages::LoginDialog dialog(m_skin, m_texts, m_popups);
    bool okEnabledAtFirst = true;
    const bool accepted = runWith(dialog, [&] {
        okEnabledAtFirst = dialog.okButton().isEnabled();
        QTest::keyClicks(&dialog.userNameEdit(), QStringLiteral("operator"));
        QTest::keyClicks(&dialog.passwordEdit(), QStringLiteral("s3cret"));
        dialog.okButton().click();
    });
    EXPECT_FALSE(okEnabledAtFirst);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.userName(), QStringLiteral("operator"));
    EXPECT_EQ(dialog.password(), QStringLiteral("s3cret"));
    EXPECT_TRUE(m_popups.shown.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(LoginDialogTest, AnEmptyPasswordIsRefusedWithItsMessageAndTheDialogStays)
{
    pages::LoginDialog dialog(m_skin, m_texts, m_popups);
    bool stayedOpen = false;
    bool fieldsUsable = false;
    const bool accepted = runWith(dialog, [&] {
        QTest::keyClicks(&dialog.userNameEdit(), QStringLiteral("admin"));
        QTest::keyClick(&dialog, Qt::Key_Return);
        stayedOpen = dialog.isVisible();
        fieldsUsable = dialog.passwordEdit().isEnabled() && dialog.okButton().isEnabled();
        QTest::keyClicks(&dialog.passwordEdit(), QStringLiteral("pw"));
        QTest::keyClick(&dialog, Qt::Key_Enter);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(fieldsUsable);
    EXPECT_EQ(m_popups.shown,
              QStringList{QStringLiteral("Please enter correct username and password.")});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.password(), QStringLiteral("pw"));
}

TEST_F(LoginDialogTest, CancelEscapeAndTheProgramsExitGiveNoLogin)
{
    const std::function<void(pages::LoginDialog&)> ways[] = {
        [](pages::LoginDialog& dialog) { dialog.cancelButton().click(); },
        [](pages::LoginDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](pages::LoginDialog&) { base::requestStop(); },
    };
    for (const auto& way : ways) {
        pages::LoginDialog dialog(m_skin, m_texts, m_popups);
        EXPECT_FALSE(runWith(dialog, [&] {
            QTest::keyClicks(&dialog.userNameEdit(), QStringLiteral("admin"));
            QTest::keyClicks(&dialog.passwordEdit(), QStringLiteral("pw"));
            way(dialog);
        }));
        EXPECT_FALSE(dialog.isVisible());
        base::clearStopRequest();
    }
}

// With the built skin and the English language file: the texts and places come from the
// file; the picture is saved for review.
TEST_F(LoginDialogTest, DrawnFromTheSkinAndTheLanguageFile)
{
    app::ResourceLibrary library;
    ASSERT_EQ(library.bind(QStringLiteral(SKIN_LIBRARY_DIR)), 1);
    const ui::SkinResources skin(library);
    base::TextLookup english;
    english.setLanguageFile(QStringLiteral(DATA_DIR "/Setup_EN.ini"));
    pages::LoginDialog dialog(skin, english, m_popups);
    dialog.show();
    QTest::keyClicks(&dialog.userNameEdit(), QStringLiteral("admin"));
    EXPECT_EQ(dialog.userNameEdit().geometry(), QRect(150, 72, 218, 28));
    EXPECT_EQ(dialog.okButton().accessibleName(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.okButton().isEnabled());
    const QString folder = QStringLiteral(SCREENSHOT_DIR "/pages");
    QDir().mkpath(folder);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/login.png")));
}

// The skin's panel is square and a row shorter than the dialog: the dialog's edge is drawn
// along its rounded outline, down to its last row and round the corners that the window's
// region cuts off.
TEST_F(LoginDialogTest, TheEdgeRunsAlongTheRoundedOutline)
{
    app::ResourceLibrary library;
    ASSERT_EQ(library.bind(QStringLiteral(SKIN_LIBRARY_DIR)), 1);
    const ui::SkinResources skin(library);
    base::TextLookup english;
    english.setLanguageFile(QStringLiteral(DATA_DIR "/Setup_EN.ini"));
    pages::LoginDialog dialog(skin, english, m_popups);
    const QImage picture = dialog.grab().toImage();
    const QColor edge(0x33, 0x40, 0x4F);
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    const QPoint sides[] = {
        {right / 2, 0}, {right / 2, bottom}, {0, bottom / 2}, {right, bottom / 2}};
    for (const QPoint& side : sides)
        EXPECT_EQ(picture.pixelColor(side), edge) << side.x() << "," << side.y();
    // Half-way round each corner's arc (radius 13) the edge shows, lighter than the panel.
    const int arc = 4; // 13 * (1 - cos 45°), from the outline's half-pixel inset
    const QPoint corners[] = {
        {arc, arc}, {right - arc, arc}, {arc, bottom - arc}, {right - arc, bottom - arc}};
    for (const QPoint& corner : corners)
        EXPECT_GE(picture.pixelColor(corner).green(), 0x36) << corner.x() << "," << corner.y();
}
