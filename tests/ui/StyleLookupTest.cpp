// Control styles from the language file: fields, text section, font and screen classes.
#include "ui/StyleLookup.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Style fields run x, y, width, height, bold, size, face; Next fills all seven, Search gives only
// the rectangle, Odd has malformed fields, and Crowded has two extra fields.
constexpr char kLanguageFile[] = R"([SEARCHPage]
Next=Next >
Search=Search the network
Crowded=Crowded
[SEARCHPage.Style]
Next=120, 40, 96, 34, 1, 10, Arial
Search=12,20,300,16
Odd=ten, 4x, -5, 7, yes, 9pt,   Liberation Sans
Crowded=1,2,3,4,0,12,Arial,Extra,Fields
)";

class StyleLookupTest : public ::testing::Test
{
protected:
    // ASSERT in SetUp ends the test at once; the QFile closes when it goes out of scope, so the
    // contents are written before any lookup reads them.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLanguageFile);
    }

    QTemporaryDir m_folder;
    // m_path is built from m_folder, so m_folder must be declared before it.
    QString m_path = m_folder.filePath(u"language.ini"_s);
};

struct StyleCase
{
    const char* key;
    QRect rect;
    bool bold;
    int size;
    const char* face;
    const char* text;
};

} // namespace

TEST_F(StyleLookupTest, ReadsPlaceFontAndTextOfEachEntry)
{
    const StyleCase cases[] = {
        {"Next", QRect(120, 40, 96, 34), true, 10, "Arial", "Next >"},
        {"Search", QRect(12, 20, 300, 16), false, 0, "", "Search the network"},
        // Fields that do not start with a number read 0; a leading number counts.
        {"Odd", QRect(0, 4, -5, 7), false, 9, "Liberation Sans", "fallback"},
        // Only the first seven fields are read.
        {"Crowded", QRect(1, 2, 3, 4), false, 12, "Arial", "Crowded"},
        {"Missing", QRect(), false, 0, "", "fallback"},
    };
    for (const StyleCase& expected : cases) {
        SCOPED_TRACE(expected.key);
        const ui::StyleRecord record = ui::lookupStyle(
            u"SEARCHPage.Style"_s, QString::fromLatin1(expected.key), u"fallback"_s, m_path);
        EXPECT_EQ(record.rect, expected.rect);
        EXPECT_EQ(record.bold, expected.bold);
        EXPECT_EQ(record.size, expected.size);
        EXPECT_EQ(record.face, QString::fromLatin1(expected.face));
        EXPECT_EQ(record.text, QString::fromLatin1(expected.text));
    }
}

TEST_F(StyleLookupTest, TextComesFromTheSectionBeforeTheFirstDot)
{
    // "SEARCHPage.Style.Extra" still takes its text from "SEARCHPage"; a name without a
    // dot is its own text section.
    EXPECT_EQ(ui::lookupStyle(u"SEARCHPage.Style.Extra"_s, u"Next"_s, u""_s, m_path).text,
              u"Next >"_s);
    EXPECT_EQ(ui::lookupStyle(u"SEARCHPage"_s, u"Next"_s, u""_s, m_path).text, u"Next >"_s);
    // The rectangle comes from the section that was asked for, and SEARCHPage's Next holds only
    // text, so the rectangle is empty.
    EXPECT_EQ(ui::lookupStyle(u"SEARCHPage"_s, u"Next"_s, u""_s, m_path).rect, QRect());
    // There is no "Other" section, so the fallback text is used.
    EXPECT_EQ(ui::lookupStyle(u"Other.Style"_s, u"Next"_s, u"Weiter"_s, m_path).text, u"Weiter"_s);
}

TEST(StyleFontTest, PointsBecomePixelsAt96DotsPerInch)
{
    int argc = 0;
    QGuiApplication application(argc, nullptr);
    ui::StyleRecord record{.rect = {}, .text = {}, .face = u"Arial"_s, .size = 10, .bold = true};
    QFont font = ui::styleFont(record);
    // Pixels are points x 96 / 72, which is points x 4 / 3, rounded to the nearest whole number:
    // 10 gives 13.33 and so 13.
    EXPECT_EQ(font.pixelSize(), 13); // 13.33 rounds down
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(font.family(), u"Arial"_s);
    EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
    EXPECT_EQ(font.styleStrategy(), QFont::PreferAntialias);
    EXPECT_NE(font.styleHint(), QFont::Monospace);

    record.size = 9; // 12 exactly
    record.bold = false;
    font = ui::styleFont(record);
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Normal);
    record.size = 15; // 20 exactly; 14 -> 18.67 rounds up
    EXPECT_EQ(ui::styleFont(record).pixelSize(), 20);
    record.size = 14;
    // 14 x 4 / 3 is 18.67, which rounds up to 19.
    EXPECT_EQ(ui::styleFont(record).pixelSize(), 19);

    record.size = 0; // no size: Qt's default stays
    EXPECT_EQ(ui::styleFont(record).pixelSize(), QFont().pixelSize());
    EXPECT_EQ(ui::styleFont(record).pointSizeF(), QFont().pointSizeF());
}

TEST(ScreenResolutionClassTest, OnlySquare96And120AreClasses)
{
    // Only equal horizontal and vertical resolutions of 96 or 120 form a class; mixed values such
    // as 120 x 96, or other values such as 144, give 0.
    EXPECT_EQ(ui::screenResolutionClass(96, 96), 96);
    EXPECT_EQ(ui::screenResolutionClass(120, 120), 120);
    EXPECT_EQ(ui::screenResolutionClass(120, 96), 0);
    EXPECT_EQ(ui::screenResolutionClass(144, 144), 0);

    int argc = 0;
    QGuiApplication application(argc, nullptr);
    // The offscreen test screen has 96 dots per inch both ways.
    EXPECT_EQ(ui::screenResolutionClass(*QGuiApplication::primaryScreen()), 96);
}
