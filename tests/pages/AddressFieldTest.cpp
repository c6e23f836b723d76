// The address field as a keyboard user meets it: typing with dots or straight on, values
// over 255 refused, a pasted address filling every box, Backspace walking back, and a
// box left empty reading as not given.
#include "ui/AddressField.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

class AddressFieldTest : public ::testing::Test
{
protected:
    AddressFieldTest()
    {
        m_field.resize(160, 28);
        m_field.show();
        m_field.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_field));
        focusBox(0);
    }

    void focusBox(int index) { m_field.octet(index).setFocus(); }

    int focusedBox()
    {
        for (int index = 0; index < ui::AddressField::kOctetCount; ++index)
            if (m_field.octet(index).hasFocus())
                return index;
        return -1;
    }

    // Each key goes where the focus is, as it does when a user types.
    void type(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    ui::AddressField m_field;
};

} // namespace

TEST_F(AddressFieldTest, TypingWithDotsOrStraightOnFillsTheFourBoxes)
{
    const struct
    {
        QString keys;
        QString shown;
    } cases[] = {
        {QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.20")},
        {QStringLiteral("192168001020"), QStringLiteral("192.168.1.20")},
        // A dot right after a full box has moved on stays in the new box's place.
        {QStringLiteral("192.168.001.20"), QStringLiteral("192.168.1.20")},
        {QStringLiteral("10..0.0.1"), QStringLiteral("10.0.0.1")},
    };
    for (const auto& [keys, shown] : cases) {
        m_field.clear();
        focusBox(0);
        type(keys);
        EXPECT_EQ(m_field.text(), shown) << keys.toStdString();
        EXPECT_EQ(focusedBox(), 3) << keys.toStdString();
    }
}

TEST_F(AddressFieldTest, RefusesOctetsOver255AndAnythingButDigits)
{
    type(QStringLiteral("256.1a.999.255"));
    EXPECT_EQ(m_field.text(), QStringLiteral("25.1.99.255"));
    EXPECT_EQ(m_field.octet(0).text(), QStringLiteral("25"));

    // A fourth digit in the last box has nowhere to go.
    type(QStringLiteral("7"));
    EXPECT_EQ(m_field.octet(3).text(), QStringLiteral("255"));
}

TEST_F(AddressFieldTest, PastingAWholeAddressIntoAnyBoxFillsAllFour)
{
    for (int index = 0; index < ui::AddressField::kOctetCount; ++index) {
        m_field.setText(QStringLiteral("1.2.3.4"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" 172.16.254.7\n"));
        focusBox(index);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_field.text(), QStringLiteral("172.16.254.7")) << "box " << index;
    }

    // Text that is no address changes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("172.16.300.7"));
    focusBox(1);
    m_field.octet(1).selectAll();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_field.text(), QStringLiteral("172.16.254.7"));
}

TEST_F(AddressFieldTest, BackspaceInAnEmptyBoxGoesBackToThePreviousOne)
{
    type(QStringLiteral("192.168."));
    ASSERT_EQ(focusedBox(), 2);
    press(Qt::Key_Backspace);
    EXPECT_EQ(focusedBox(), 1);
    EXPECT_EQ(m_field.text(), QStringLiteral("192.168.."));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(m_field.text(), QStringLiteral("192.1.."));
    type(QStringLiteral("0"));
    EXPECT_EQ(m_field.text(), QStringLiteral("192.10.."));
}

// An empty box is not a zero: the address reads as incomplete, and an empty field as
// blank. Only a whole address can be set.
TEST_F(AddressFieldTest, AnEmptyBoxReadsAsNotGiven)
{
    EXPECT_TRUE(m_field.text().isEmpty());
    m_field.setText(QStringLiteral("192.168.1.20"));
    m_field.octet(2).clear();
    EXPECT_EQ(m_field.text(), QStringLiteral("192.168..20"));

    m_field.setText(QStringLiteral("192.168.1.256"));
    EXPECT_TRUE(m_field.text().isEmpty());
    m_field.setText(QStringLiteral("10.0.0.1"));
    m_field.clear();
    EXPECT_TRUE(m_field.text().isEmpty());
}
