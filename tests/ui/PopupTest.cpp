// The wizard's popups: where they go over a window (clear of its fields where there is room,
// else clear of the focused field) and how they look (the card, white text, one gold OK).
// The popup over a form is saved as screenshots/skin/popup-over-form.png for review.
#include "ui/MessageBoxPopupPresenter.h"
#include "ui/MessagePopup.h"
#include "ui/PopupPlacement.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QRect kScreen(0, 0, 1920, 1080);
const QRect kPage(600, 300, 720, 480);
const QSize kPopup(360, 140);

bool coversAny(const QRect& place, const QList<QRect>& fields)
{
    for (const QRect& field : fields)
        if (place.intersects(field))
            return true;
    return false;
}

// A form of four fields in a column down the middle of a page, as the static IP page has.
QList<QRect> fieldColumn(const QRect& page)
{
    QList<QRect> fields;
    for (int row = 0; row < 5; ++row)
        fields.append(QRect(page.left() + 224, page.top() + 184 + 40 * row, 200, 28));
    return fields;
}

} // namespace

TEST(PopupPlacementTest, ThePopupKeepsClearOfTheFieldsNearTheWindowCentre)
{
    struct Case
    {
        const char* name;
        QRect window;
        QList<QRect> fields;
        bool insideWindow; // there is room for it over the window
    };
    const QRect login(kPage.center() - QPoint(200, 117), QSize(400, 235));
    const Case cases[] = {
        {"no fields", kPage, {}, true},
        {"a field in the centre",
         kPage,
         {QRect(kPage.center() - QPoint(100, 14), QSize(200, 28))},
         true},
        {"a column of fields", kPage, fieldColumn(kPage), true},
        {"a small dialog full of fields",
         login,
         {QRect(login.left() + 150, login.top() + 72, 218, 28),
          QRect(login.left() + 150, login.top() + 116, 218, 28)},
         false},
    };
    for (const Case& c : cases) {
        const QRect place(ui::popupPosition(kPopup, c.window, kScreen, c.fields, QRect()), kPopup);
        EXPECT_FALSE(coversAny(place, c.fields)) << c.name;
        EXPECT_TRUE(kScreen.contains(place)) << c.name;
        EXPECT_EQ(c.window.contains(place), c.insideWindow) << c.name;
    }
    // Without fields it sits in the middle.
    const QRect centred(ui::popupPosition(kPopup, kPage, kScreen, {}, QRect()), kPopup);
    EXPECT_LE((centred.center() - kPage.center()).manhattanLength(), 8);
}

// Where no place is clear of all fields (the window fills the screen), the focused one
// stays visible.
TEST(PopupPlacementTest, WithoutRoomItKeepsClearOfTheFocusedField)
{
    const QRect screen = kPage;
    QList<QRect> fields;
    for (int y = screen.top(); y < screen.bottom(); y += 40)
        fields.append(QRect(screen.left(), y, screen.width(), 28));
    for (const QRect& focused : {fields.at(5), fields.at(6), fields.first()}) {
        const QRect place(ui::popupPosition(kPopup, screen, screen, fields, focused), kPopup);
        EXPECT_FALSE(place.intersects(focused)) << focused.y();
        EXPECT_TRUE(screen.contains(place));
    }
}

class MessagePopupTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
};

TEST_F(MessagePopupTest, TheCardIsDarkWithWhiteTextAndAGoldOk)
{
    ui::MessagePopup popup(QStringLiteral("LumerisWizard"),
                           QStringLiteral("The IP address is not valid. Please enter it again."));
    popup.adjustSize();
    const QImage picture = popup.grab().toImage();
    EXPECT_EQ(picture.pixelColor(popup.width() / 2, 4), QColor(0x1C, 0x25, 0x32)) << "card";
    EXPECT_EQ(picture.pixelColor(popup.width() / 2, 0), QColor(0x2E, 0x3A, 0x4A)) << "edge";
    EXPECT_EQ(popup.textLabel().palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(popup.findChildren<QPushButton*>().size(), 1);
    const QRect ok = popup.okButton().geometry();
    EXPECT_EQ(picture.pixelColor(ok.left() + 8, ok.center().y()), QColor(0xD9, 0xA6, 0x00));
    EXPECT_GE(popup.textLabel().height(),
              popup.textLabel().heightForWidth(popup.textLabel().width()));
}

// The real presenter over a form whose focused field is in the middle: the popup leaves the
// field in sight, and OK closes it.
TEST_F(MessagePopupTest, ThePresenterPlacesThePopupClearOfTheFormsFields)
{
    // The offscreen screen is 800 x 600.
    QWidget form;
    form.setGeometry(QRect(QPoint(40, 60), kPage.size()));
    QList<QLineEdit*> fields;
    for (const QRect& field : fieldColumn(QRect(QPoint(), kPage.size()))) {
        fields.append(new QLineEdit(&form));
        fields.last()->setGeometry(field);
    }
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    fields.at(2)->setFocus();

    QRect shownAt;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<ui::MessagePopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        shownAt = popup->frameGeometry();
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/skin"));
        popup->grab().save(QStringLiteral(SCREENSHOT_DIR "/skin/popup-over-form.png"));
        QTest::mouseClick(&popup->okButton(), Qt::LeftButton);
        closed = true;
    });
    ui::MessageBoxPopupPresenter().showWarning(QStringLiteral("LumerisWizard"),
                                               QStringLiteral("The subnet mask is not valid."));
    ASSERT_TRUE(closed);
    for (const QLineEdit* field : fields)
        EXPECT_FALSE(shownAt.intersects(QRect(field->mapToGlobal(QPoint()), field->size())))
            << field->y();
}
