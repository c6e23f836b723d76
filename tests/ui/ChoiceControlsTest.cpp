// Check boxes, radio buttons and transparent text drawn over the page: their looks, that
// the page shows through, and keyboard and assistive access.
#include "ui/CTransparentCheckBox.h"
#include "ui/CTransparentRadioButton.h"
#include "ui/CTransparentStatic.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A plain red page makes any pixel the controls leave undrawn read as exactly this red.
const QColor kRed(Qt::red);
const QColor kGold(0xD9, 0xA6, 0x00);
// The indicator area, three pixels in from the control's top-left corner.
const QRect kIndicator(3, 3, 16, 16); // in a control 22 px high

int pixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // Counts exact colour matches, right and bottom edges included, since QRect::right() is left +
    // width - 1.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

class ChoiceControlsTest : public ::testing::Test
{
protected:
    ChoiceControlsTest()
    {
        m_page.resize(300, 120);
        // Without autoFillBackground the page would not paint its Window colour, and the grabs
        // would not show red.
        m_page.setAutoFillBackground(true);
        QPalette colours = m_page.palette();
        colours.setColor(QPalette::Window, kRed);
        m_page.setPalette(colours);
        m_page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    }

    // The control as the page shows it, page colour included.
    QImage onPage(const QWidget& control) { return m_page.grab(control.geometry()).toImage(); }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    QWidget m_page;
};

} // namespace

TEST_F(ChoiceControlsTest, CheckedLooksDifferentAndThePageShowsAroundTheIndicator)
{
    ui::CTransparentCheckBox checkBox(u"Use DHCP"_s, &m_page);
    ui::CTransparentRadioButton radio(u"Fixed address"_s, &m_page);
    checkBox.setGeometry(10, 10, 150, 22);
    radio.setGeometry(10, 50, 150, 22);
    // Both controls go through one loop as QAbstractButton pointers, so each check runs for the
    // check box and the radio button.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&checkBox, &radio}) {
        SCOPED_TRACE(button->text().toStdString());
        button->show();
        const QImage off = onPage(*button);
        button->setChecked(true);
        const QImage on = onPage(*button);
        EXPECT_NE(on, off);
        // Gold inside the indicator when on; the red page at the control's corner and
        // inside the empty indicator when off.
        EXPECT_GT(pixelsOf(on, kIndicator, kGold), 20);
        EXPECT_EQ(pixelsOf(off, kIndicator, kGold), 0);
        EXPECT_EQ(on.pixelColor(0, 0), kRed);
        EXPECT_EQ(off.pixelColor(0, 0), kRed);
        // (11, 11) lies inside the indicator, so an empty indicator lets the page through.
        EXPECT_EQ(off.pixelColor(11, 11), kRed);
        EXPECT_EQ(off.pixelColor(1, 11), kRed); // left of the indicator
    }
}

TEST_F(ChoiceControlsTest, DisabledAndFocusedLooksDiffer)
{
    ui::CTransparentCheckBox checkBox(u"Use DHCP"_s, &m_page);
    checkBox.setGeometry(10, 10, 150, 22);
    checkBox.setChecked(true);
    checkBox.show();
    const QImage normal = onPage(checkBox);
    checkBox.setEnabled(false);
    const QImage disabled = onPage(checkBox);
    EXPECT_NE(disabled, normal);
    EXPECT_EQ(pixelsOf(disabled, kIndicator, kGold), 0); // faded into the page
    checkBox.setEnabled(true);
    QApplication::setActiveWindow(&m_page);
    checkBox.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(checkBox.hasFocus());
    // (40, 1) is on the control's top edge, past the indicator, and must take the ring's colour.
    EXPECT_EQ(onPage(checkBox).pixelColor(40, 1), QColor(0xF0, 0xBC, 0x14)); // the ring
}

TEST_F(ChoiceControlsTest, TabReachesTheChoicesSpaceTogglesAndToolsReadTheirText)
{
    ui::CTransparentCheckBox checkBox(u"Use DHCP"_s, &m_page);
    ui::CTransparentRadioButton radio(u"Fixed address"_s, &m_page);
    checkBox.setGeometry(10, 10, 150, 22);
    radio.setGeometry(10, 50, 150, 22);
    checkBox.show();
    radio.show();
    // Focus is only accepted in the active window, so the page is activated before focusing.
    QApplication::setActiveWindow(&m_page);
    checkBox.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&checkBox, Qt::Key_Space);
    EXPECT_TRUE(checkBox.isChecked());
    // Tab follows creation order, so it moves from the check box to the radio button.
    QTest::keyClick(&checkBox, Qt::Key_Tab);
    EXPECT_TRUE(radio.hasFocus());
    QTest::keyClick(&radio, Qt::Key_Space);
    EXPECT_TRUE(radio.isChecked());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&checkBox)->text(QAccessible::Name),
              u"Use DHCP"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&radio)->text(QAccessible::Name),
              u"Fixed address"_s);
    // A click anywhere on the text toggles too.
    QTest::mouseClick(&checkBox, Qt::LeftButton, {}, QPoint(120, 11));
    EXPECT_FALSE(checkBox.isChecked());
}

TEST_F(ChoiceControlsTest, TransparentTextIsWhiteOverThePageAndLeavesNoOldText)
{
    ui::CTransparentStatic text(u"Searching the whole network"_s, &m_page);
    text.setGeometry(10, 80, 250, 20);
    text.show();
    // The whole page is grabbed so the red around the text counts too; row 90 runs through the
    // middle of the 20-pixel-high text area.
    const QImage before = m_page.grab().toImage();
    int whitePixels = 0;
    for (int x = 10; x < 260; ++x)
        whitePixels += before.pixelColor(x, 90) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(whitePixels, 0);
    // (258, 82) is inside the text's rectangle but away from the text, so red there shows the
    // control has no background of its own.
    EXPECT_EQ(before.pixelColor(258, 82), kRed);

    text.setText(u"Done"_s);
    QApplication::processEvents();
    const QImage after = m_page.grab().toImage();
    // "Done" ends before x 60, so every pixel from 60 to 259 must be page red again, with nothing
    // left of the longer text.
    for (int x = 60; x < 260; ++x)
        ASSERT_EQ(after.pixelColor(x, 90), kRed) << "at x " << x;
}
