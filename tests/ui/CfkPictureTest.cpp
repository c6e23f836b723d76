// Picture buttons and labels: state looks, mouse and keyboard, the plain look without the
// skin, shortened labels with their tooltip, and what assistive tools see.
#include "ui/CfkPicture.h"

#include "FakeSkin.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

class CfkPictureTest : public ::testing::Test
{
protected:
    CfkPictureTest()
    {
        m_page.resize(400, 200);
        // The page colour 0x12, 0x18, 0x21 is what the transparency test expects to see through
        // keyed pixels.
        m_page.setStyleSheet(u"background: #121821"_s);
        m_page.show();
        // Grabs and simulated mouse events need the window really shown, so the fixture waits for
        // it to be exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    }

    // A button of the primary family at (20, 20) on the page.
    std::unique_ptr<ui::CfkPicture> makeButton(const ui::SkinResources& skin,
                                               ui::PictureKind kind = ui::PictureKind::HoverButton)
    {
        ui::PictureLook look = fake_skin::buttonLook(fake_skin::Primary, u"Next"_s, {20, 20});
        // This replaces the family's kind and flags entirely: the chosen kind plus text drawn over
        // the bitmap.
        look.kindAndFlags = unsigned(kind) | ui::picture_flags::kTextOverBitmap;
        return makePicture(skin, look);
    }

    std::unique_ptr<ui::CfkPicture> makeLabel(const QString& text, int width,
                                              unsigned int flags = 0)
    {
        ui::PictureLook look;
        look.kindAndFlags = unsigned(ui::PictureKind::Label) | flags;
        // A 16-pixel-high label at (20, 80), clear of the buttons placed at (20, 20).
        look.style = {.rect = QRect(20, 80, width, 16),
                      .text = text,
                      .face = u"Arial"_s,
                      .size = 9,
                      .bold = false};
        return makePicture(m_skin, look);
    }

    std::unique_ptr<ui::CfkPicture> makePicture(const ui::SkinResources& skin,
                                                const ui::PictureLook& look)
    {
        // The page is the widget's parent; the returned pointer decides when the test's picture
        // goes away.
        auto picture = std::make_unique<ui::CfkPicture>(skin, &m_page);
        picture->setLook(look);
        picture->show();
        return picture;
    }

    static QImage lookOf(ui::CfkPicture& picture, int state)
    {
        // Forcing the state directly makes the image show that state without any mouse or key
        // input.
        picture.setState(state);
        return picture.grab().toImage();
    }

    void moveMouseTo(QWidget& widget, QPoint local) { QTest::mouseMove(&widget, local); }
    void moveMouseAway() { QTest::mouseMove(&m_page, QPoint(390, 190)); }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    // The fake_skin loader gives the skinned look; m_noSkin, with no loader at all, gives the
    // plain look.
    ui::SkinResources m_skin{fake_skin::loadBitmap, nullptr};
    ui::SkinResources m_noSkin{nullptr, nullptr};
    QWidget m_page;
};

constexpr int kAllStates[] = {ui::Normal, ui::Hover, ui::Disabled, ui::Pressed};

} // namespace

TEST_F(CfkPictureTest, EachStateLooksDifferentWithAndWithoutTheSkin)
{
    for (const ui::SkinResources* skin : {&m_skin, &m_noSkin}) {
        SCOPED_TRACE(skin == &m_skin ? "skin" : "plain look");
        auto button = makeButton(*skin);
        QList<QImage> looks;
        for (const int state : kAllStates)
            looks.append(lookOf(*button, state));
        // Every pair of states is compared, six pairs for four states, so no two states may share
        // a picture.
        for (qsizetype first = 0; first < looks.size(); ++first)
            for (qsizetype second = first + 1; second < looks.size(); ++second)
                EXPECT_NE(looks[first], looks[second]) << "states " << first << " and " << second;
    }
}

// Without the skin library a button is a gold plate that still shows its name; the four
// states keep apart in grey as well.
TEST_F(CfkPictureTest, WithoutTheSkinAButtonIsAPlainPlateWithItsName)
{
    auto button = makeButton(m_noSkin);
    const QImage normal = lookOf(*button, ui::Normal);
    const QPoint plate(6, normal.height() / 2); // left of the text
    EXPECT_EQ(normal.pixelColor(plate), QColor(0xD9, 0xA6, 0x00));
    int darkTextPixels = 0;
    for (int x = 0; x < normal.width(); ++x)
        for (int y = 0; y < normal.height(); ++y)
            darkTextPixels += qGray(normal.pixel(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(darkTextPixels, 20);

    QList<int> greys;
    for (const int state : kAllStates)
        greys.append(qGray(lookOf(*button, state).pixel(plate)));
    for (qsizetype first = 0; first < greys.size(); ++first)
        for (qsizetype second = first + 1; second < greys.size(); ++second)
            EXPECT_GT(std::abs(greys[first] - greys[second]), 15);

    // A button without text (window buttons) shows its tooltip instead of nothing.
    ui::PictureLook look = button->look();
    look.style.text.clear();
    look.toolTip = u"Exit"_s;
    button->applyLook(look);
    // With the text cleared the tooltip "Exit" is drawn instead; removing the tooltip too must
    // change the picture.
    const QImage titled = lookOf(*button, ui::Normal);
    look.toolTip.clear();
    button->applyLook(look);
    EXPECT_NE(titled, lookOf(*button, ui::Normal));
}

TEST_F(CfkPictureTest, MouseHoversPressesAndClicksOnlyWhenReleasedInside)
{
    auto button = makeButton(m_skin);
    QSignalSpy clicks(button.get(), &ui::CfkPicture::clicked);
    moveMouseTo(*button, QPoint(10, 10));
    // Moving onto a hover button switches it to Hover before any press.
    EXPECT_EQ(button->state(), ui::Hover);
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button->state(), ui::Pressed);
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    // clicked is emitted only once the event loop runs, so the count moves after processEvents.
    EXPECT_EQ(clicks.count(), 0) << "the handler ran inside the mouse's event";
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->state(), ui::Hover);

    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    // Released at x 200, outside the 96-pixel-wide button, so no click follows and the state drops
    // to Normal rather than Hover.
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(200, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->state(), ui::Normal);
    moveMouseAway();
    EXPECT_EQ(button->state(), ui::Normal);
}

TEST_F(CfkPictureTest, OnlyHoverButtonsReactToTheMouseOverThem)
{
    // These kinds stay Normal under the mouse yet still emit clicked.
    for (const auto kind : {ui::PictureKind::Button, ui::PictureKind::PlainButton}) {
        auto button = makeButton(m_skin, kind);
        QSignalSpy clicks(button.get(), &ui::CfkPicture::clicked);
        moveMouseTo(*button, QPoint(10, 10));
        EXPECT_EQ(button->state(), ui::Normal);
        QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(button->state(), ui::Normal);
        // Move away so the next button in the loop starts with the mouse outside it.
        moveMouseAway();
    }
    // Button and PlainButton differ in their cursor: pointing hand for Button, arrow for
    // PlainButton.
    EXPECT_EQ(makeButton(m_skin, ui::PictureKind::Button)->cursor().shape(),
              Qt::PointingHandCursor);
    EXPECT_EQ(makeButton(m_skin, ui::PictureKind::PlainButton)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CfkPictureTest, DisabledButtonIgnoresHoverClicksAndSpace)
{
    auto button = makeButton(m_skin);
    QSignalSpy clicks(button.get(), &ui::CfkPicture::clicked);
    // Disabling alone switches the state to Disabled.
    button->setEnabled(false);
    EXPECT_EQ(button->state(), ui::Disabled);
    moveMouseTo(*button, QPoint(10, 10));
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(button.get(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(button->state(), ui::Disabled);
    EXPECT_EQ(clicks.count(), 0);

    button->setEnabled(true);
    EXPECT_EQ(button->state(), ui::Normal);
    // A click whose button is disabled before its handler runs (a flow began) is dropped.
    button->click();
    button->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(CfkPictureTest, SpaceClicksAFocusedButtonAndEnterDoesNot)
{
    auto button = makeButton(m_skin);
    QSignalSpy clicks(button.get(), &ui::CfkPicture::clicked);
    // Grabbed before focusing, to compare with the focused picture.
    const QImage unfocused = lookOf(*button, ui::Normal);
    // Focus is only accepted in the active window, so the page is activated first.
    QApplication::setActiveWindow(&m_page);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), unfocused); // the focus ring

    QTest::keyPress(button.get(), Qt::Key_Space);
    // A Space press only shows Pressed; the click comes with the release, after the event loop
    // runs.
    EXPECT_EQ(button->state(), ui::Pressed);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button.get(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->state(), ui::Normal);

    // Return and Enter are both tried; neither may add a click.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(button.get(), key);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(CfkPictureTest, TransparentLookLetsThePageShowWhereTheKeyColourIs)
{
    ui::PictureLook look = fake_skin::buttonLook(fake_skin::Keyed, QString(), {20, 20});
    // The same look twice: first opaque at (20, 20), then transparent and moved to (100, 20).
    auto opaque = makePicture(m_skin, look);
    look.transparent = true;
    look.style.rect.moveTo(100, 20);
    auto keyed = makePicture(m_skin, look);
    const QImage page = m_page.grab().toImage();
    // The opaque copy shows its magenta key colour at (22, 22); at the matching spot (102, 22) the
    // transparent copy shows the page, while its green part at (120, 30) is still drawn.
    EXPECT_EQ(page.pixelColor(22, 22), QColor(Qt::magenta));
    EXPECT_EQ(page.pixelColor(102, 22), QColor(0x12, 0x18, 0x21));
    EXPECT_EQ(page.pixelColor(120, 30), QColor(Qt::green));
}

TEST_F(CfkPictureTest, ApplyLookKeepsBitmapsAndPlaceAndAZeroRectangleKeepsThePlace)
{
    auto button = makeButton(m_skin);
    const QPoint plate(6, 17);
    const QImage before = lookOf(*button, ui::Normal);
    ui::PictureLook look = fake_skin::buttonLook(fake_skin::Secondary, u"Weiter >"_s);
    look.style.rect = QRect(200, 100, 50, 50);
    // applyLook takes the new text but keeps the place and the loaded bitmaps: the geometry stays
    // 96 × 34 at (20, 20) and the plate pixel keeps its colour.
    button->applyLook(look);
    EXPECT_EQ(button->geometry(), QRect(20, 20, 96, 34));
    const QImage retitled = lookOf(*button, ui::Normal);
    EXPECT_NE(retitled, before);
    EXPECT_EQ(retitled.pixel(plate), before.pixel(plate)); // still the gold plate

    look.style.rect = QRect();
    // setLook with an empty rectangle keeps the place but takes the new family's bitmaps, so the
    // plate pixel changes.
    button->setLook(look);
    EXPECT_EQ(button->geometry(), QRect(20, 20, 96, 34));
    EXPECT_NE(lookOf(*button, ui::Normal).pixel(plate), before.pixel(plate)); // the outline
}

TEST_F(CfkPictureTest, LongLabelIsShortenedToFitAndShowsItsTextAsTooltip)
{
    const QString longText = u"Searching the network for cameras on every adapter"_s;
    auto label = makeLabel(longText, 120);
    // The label is 120 pixels wide, too narrow for the text, so it must be cut and end in three
    // dots.
    const QString shown = label->shownText();
    ASSERT_TRUE(shown.endsWith(u"..."_s));
    EXPECT_TRUE(longText.startsWith(shown.chopped(3)));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), 120);
    // One more character would not have fitted.
    const QString longer = longText.left(shown.size() - 2) + u"..."_s;
    EXPECT_GT(label->fontMetrics().horizontalAdvance(longer), 120);
    EXPECT_EQ(label->toolTipText(), longText);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);

    moveMouseTo(*label, QPoint(5, 5));
    // The tooltip does not appear at once; it is waited for for up to 2 seconds.
    EXPECT_FALSE(QToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    EXPECT_EQ(QToolTip::text(), longText);
    moveMouseAway();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);

    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(makeLabel(longText, 120, ui::picture_flags::kHandCursor)->cursor().shape(),
              Qt::PointingHandCursor);

    // Short text, or text that wraps at words, stays whole and has no tooltip.
    for (const auto& other :
         {makeLabel(u"Ready"_s, 120), makeLabel(longText, 120, ui::picture_flags::kWordBreak)}) {
        EXPECT_EQ(other->shownText(), other->look().style.text);
        EXPECT_TRUE(other->toolTipText().isEmpty());
    }
}

TEST_F(CfkPictureTest, AssistiveToolsSeeButtonsAndLabelsByName)
{
    auto button = makeButton(m_skin);
    auto label = makeLabel(u"Camera found"_s, 200);
    // The interfaces are queried once; later reads show their names change with the look.
    QAccessibleInterface* buttonInterface = QAccessible::queryAccessibleInterface(button.get());
    ASSERT_NE(buttonInterface, nullptr);
    EXPECT_EQ(buttonInterface->role(), QAccessible::Button);
    EXPECT_EQ(buttonInterface->text(QAccessible::Name), u"Next"_s);
    QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label.get());
    ASSERT_NE(labelInterface, nullptr);
    EXPECT_EQ(labelInterface->role(), QAccessible::StaticText);
    EXPECT_EQ(labelInterface->text(QAccessible::Name), u"Camera found"_s);

    // A window button without text is named by its tooltip, and can be pressed.
    ui::PictureLook look = fake_skin::buttonLook(fake_skin::Exit, QString());
    look.toolTip = u"Exit"_s;
    button->setLook(look);
    EXPECT_EQ(buttonInterface->text(QAccessible::Name), u"Exit"_s);
    QSignalSpy clicks(button.get(), &ui::CfkPicture::clicked);
    // Pressing through the accessibility action queues the click like a mouse release does.
    buttonInterface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0) << "the handler ran inside the press";
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);
}
