// The address field as a keyboard user meets it: keystroke sequences and the address
// they leave shown, on a field of its own and on every address field of the static IP
// page; values over 255 refused, a pasted address filling every box, Backspace walking
// back, and a box left empty reading as not given.
#include "ui/AddressField.h"

#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "pages/StaticIpPage.h"
#include "support/QStringPrinter.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Keys one after another as a user presses them, each going where the focus is: the
// characters as typed, and in brackets [select-all] (Ctrl+A), [paste] (Ctrl+V),
// [backspace], [left], [shift] (pressed alone) and [click] (a mouse click on the box
// that has the focus).
void pressKeys(const QString& keys)
{
    for (qsizetype at = 0; at < keys.size(); ++at) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no focus before key " << at;
        if (keys.at(at) != u'[') {
            QTest::keyClick(focused, keys.at(at).toLatin1());
            continue;
        }
        const qsizetype end = keys.indexOf(u']', at);
        const QString name = keys.sliced(at + 1, end - at - 1);
        at = end;
        if (name == u"select-all")
            QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        else if (name == u"paste")
            QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
        else if (name == u"backspace")
            QTest::keyClick(focused, Qt::Key_Backspace);
        else if (name == u"left")
            QTest::keyClick(focused, Qt::Key_Left);
        else if (name == u"shift")
            QTest::keyClick(focused, Qt::Key_Shift);
        else if (name == u"click")
            QTest::mouseClick(focused, Qt::LeftButton);
        else
            FAIL() << "unknown key " << name.toStdString();
    }
}

struct TypingCase
{
    const char* what;
    QString before; // the field's address before the keys
    int box;        // the box the user puts the focus in
    QString keys;
    QString shown; // the address the field shows after them
    int focusedBox;
    QString clipboard = {};
};

const TypingCase kTypingCases[] = {
    {"digits straight on",
     {},
     0,
     QStringLiteral("192168001020"),
     QStringLiteral("192.168.1.20"),
     3},
    {"dots between the octets",
     {},
     0,
     QStringLiteral("192.168.1.20"),
     QStringLiteral("192.168.1.20"),
     3},
    {"a dot right after a full box moved on stays",
     {},
     0,
     QStringLiteral("192.168.001.20"),
     QStringLiteral("192.168.1.20"),
     3},
    {"a second dot stays", {}, 0, QStringLiteral("10..0.0.1"), QStringLiteral("10.0.0.1"), 3},
    {"a refused mask typed over", QStringLiteral("255.0.255.0"), 0,
     QStringLiteral("[select-all]255.255.255.0"), QStringLiteral("255.255.255.0"), 3},
    {"an address typed over another", QStringLiteral("10.9.0.50"), 0,
     QStringLiteral("[select-all]172.16.5.9"), QStringLiteral("172.16.5.9"), 3},
    {"a second dot over old text stays", QStringLiteral("1.2.3.4"), 0,
     QStringLiteral("[select-all]10..0.0.1"), QStringLiteral("10.0.0.1"), 3},
    {"Shift on the way to a dot keeps the box", QStringLiteral("1.2.3.4"), 0,
     QStringLiteral("[select-all]255[shift].9"), QStringLiteral("255.9.3.4"), 1},
    {"a click in the box reached makes a dot move on", QStringLiteral("1.2.3.4"), 0,
     QStringLiteral("[select-all]255[click].7"), QStringLiteral("255.2.7.4"), 2},
    {"typing over a selected box replaces it", QStringLiteral("10.9.0.50"), 3,
     QStringLiteral("[select-all]77"), QStringLiteral("10.9.0.77"), 3},
    {"a box typed full over its selection moves on", QStringLiteral("10.9.0.50"), 1,
     QStringLiteral("[select-all]200"), QStringLiteral("10.200.0.50"), 2},
    {"typing at the end of a box adds to it", QStringLiteral("10.9.0.5"), 3, QStringLiteral("0"),
     QStringLiteral("10.9.0.50"), 3},
    {"a value over 255 is refused",
     {},
     0,
     QStringLiteral("256.1.1.1"),
     QStringLiteral("25.1.1.1"),
     3},
    {"a letter is refused", {}, 0, QStringLiteral("10.a9.0.1"), QStringLiteral("10.9.0.1"), 3},
    {"a pasted address fills the four boxes", QStringLiteral("1.2.3.4"), 2,
     QStringLiteral("[paste]"), QStringLiteral("10.9.0.50"), 3, QStringLiteral("10.9.0.50")},
    {"an address pasted over a selection", QStringLiteral("1.2.3.4"), 0,
     QStringLiteral("[select-all][paste]"), QStringLiteral("10.9.0.50"), 3,
     QStringLiteral(" 10.9.0.50\n")},
    {"pasted text that is no address changes nothing", QStringLiteral("1.2.3.4"), 1,
     QStringLiteral("[select-all][paste]"), QStringLiteral("1.2.3.4"), 1,
     QStringLiteral("10.9.300.50")},
    {"Backspace at the start of a box goes back one box",
     {},
     0,
     QStringLiteral("192.168.[backspace][backspace]"),
     QStringLiteral("192.16.."),
     1},
    {"Backspace right after a full box goes back and keeps the next box", QStringLiteral("1.2.3.4"),
     0, QStringLiteral("[select-all]255[backspace][backspace]"), QStringLiteral("25.2.3.4"), 0},
    {"Backspace at the start of a filled box goes back one box", QStringLiteral("10.9.0.50"), 2,
     QStringLiteral("[left][backspace]1"), QStringLiteral("10.91.0.50"), 1},
    {"Backspace inside a box deletes", QStringLiteral("10.9.0.50"), 3,
     QStringLiteral("[backspace]"), QStringLiteral("10.9.0.5"), 3},
};

int focusedBox(ui::AddressField& field)
{
    for (int index = 0; index < ui::AddressField::kOctetCount; ++index)
        if (field.octet(index).hasFocus())
            return index;
    return -1;
}

// Every case from its own start: the address set, no box focused, then the user's focus
// and keys.
void expectTypingCases(ui::AddressField& field, const char* fieldName)
{
    for (const TypingCase& typing : kTypingCases) {
        SCOPED_TRACE(std::string(fieldName) + ": " + typing.what);
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        field.setText(typing.before);
        QGuiApplication::clipboard()->setText(typing.clipboard);
        field.octet(typing.box).setFocus();
        ASSERT_TRUE(field.octet(typing.box).hasFocus());
        pressKeys(typing.keys);
        EXPECT_EQ(field.text(), typing.shown);
        EXPECT_EQ(focusedBox(field), typing.focusedBox);
    }
}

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

    int focusedBox() { return ::focusedBox(m_field); }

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

// The static IP page as the network page hands over to it, with its five address fields.
class StaticIpPageFieldsTest : public ::testing::Test
{
protected:
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.addressProbe = testing_support::nothingAnswers})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    pages::StaticIpPage m_page{m_skin, m_session};
};

} // namespace

TEST_F(AddressFieldTest, KeystrokesShowTheAddressTyped)
{
    expectTypingCases(m_field, "field");
}

TEST_F(StaticIpPageFieldsTest, EveryAddressFieldShowsTheAddressTyped)
{
    m_page.show();
    m_page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_page));
    using Field = pages::StaticIpPage::Field;
    const std::pair<Field, const char*> fields[] = {{Field::Ip, "IP address"},
                                                    {Field::Mask, "subnet mask"},
                                                    {Field::Gateway, "gateway"},
                                                    {Field::Dns1, "DNS 1"},
                                                    {Field::Dns2, "DNS 2"}};
    static_assert(std::size(fields) == pages::StaticIpPage::kFieldCount);
    for (const auto& [field, name] : fields)
        expectTypingCases(m_page.field(field), name);
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
    EXPECT_TRUE(m_page.grab().save(QStringLiteral(SCREENSHOT_DIR "/pages/typed-staticip.png")));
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
