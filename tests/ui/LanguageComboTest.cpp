// The language list: the picture strip drawn from the names and the combo that cuts its
// items from it.
#include "ui/CODrawCombo.h"
#include "ui/CPicDrawC.h"
#include "ui/LanguageStrip.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

const QSize kItemSize(225, 16);

QImage region(const QPixmap& pixmap, const QRect& rect)
{
    return pixmap.toImage().copy(rect).convertToFormat(QImage::Format_RGB32);
}

class LanguageComboTest : public ::testing::Test
{
protected:
    LanguageComboTest() { m_combo.configure(m_strip, kItemSize); }

    // The popup's drawing of item row as the delegate draws it.
    QImage drawnItem(int row, QStyle::State state)
    {
        QImage picture(kItemSize, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), kItemSize);
        option.state = state;
        m_combo.itemDelegate()->paint(&painter, option, m_combo.model()->index(row, 0));
        painter.end();
        return picture;
    }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    QList<QString> m_names{QStringLiteral("English"), QStringLiteral("Deutsch"),
                           QStringLiteral("Français"), QString(), QStringLiteral("日本語")};
    QPixmap m_strip = ui::renderLanguageStrip(m_names, 1.0);
    ui::CODrawCombo m_combo;
};

} // namespace

TEST_F(LanguageComboTest, StripHoldsANormalAndASelectedLookPerLanguage)
{
    ASSERT_EQ(m_strip.size(), QSize(225, 704));
    for (int row : {0, 1, 2, 4}) {
        const QImage normal = region(m_strip, QRect(0, row * 32, 225, 16));
        const QImage selected = region(m_strip, QRect(0, row * 32 + 16, 225, 16));
        EXPECT_NE(normal, selected) << row;
        EXPECT_NE(normal, region(m_strip, QRect(0, 3 * 32, 225, 16))) << row; // not blank
    }
    // Rows without a name, here and past the list, are blank.
    EXPECT_EQ(region(m_strip, QRect(0, 3 * 32, 225, 32)),
              region(m_strip, QRect(0, 21 * 32, 225, 32)));
    EXPECT_NE(region(m_strip, QRect(0, 0, 225, 16)), region(m_strip, QRect(0, 32, 225, 16)));

    const QPixmap sharp = ui::renderLanguageStrip(m_names, 2.0);
    EXPECT_EQ(sharp.size(), QSize(450, 1408));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(225, 704));
    // Names past the strip's 22 rows are left out.
    const QPixmap full =
        ui::renderLanguageStrip(QList<QString>(30, QStringLiteral("Svenska")), 1.0);
    EXPECT_EQ(full.size(), QSize(225, 704));
}

TEST_F(LanguageComboTest, ItemDataOutsideTheStripShowsTheFirstPicture)
{
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {21, 21}, {22, 0}, {30, 0}, {-1, 0}};
    for (const auto& [added, stored] : cases) {
        m_combo.addItem(added, QStringLiteral("Language %1").arg(added));
        EXPECT_EQ(m_combo.itemData(m_combo.count() - 1).toInt(), stored) << added;
    }
    // Item 4 (30) draws strip row 0 like item 0 does; item 1 (4) draws row 4.
    const QImage firstNormal = region(m_strip, QRect(0, 0, 225, 16));
    const QImage firstSelected = region(m_strip, QRect(0, 16, 225, 16));
    EXPECT_EQ(drawnItem(4, QStyle::State_None), firstNormal);
    EXPECT_EQ(drawnItem(5, QStyle::State_None), firstNormal);
    EXPECT_EQ(drawnItem(1, QStyle::State_None), region(m_strip, QRect(0, 4 * 32, 225, 16)));
    // Selected with the focus: the lower half of the row, inside a focus frame.
    const QImage focused = drawnItem(4, QStyle::State_Selected | QStyle::State_HasFocus);
    EXPECT_EQ(focused.copy(1, 1, 223, 14), firstSelected.copy(1, 1, 223, 14));
    EXPECT_NE(focused, firstSelected);
}

TEST_F(LanguageComboTest, ClosedComboShowsTheCurrentItemsPicture)
{
    for (int language = 0; language < 3; ++language)
        m_combo.addItem(language, m_names[language]);
    m_combo.setCurrentIndex(2);
    m_combo.resize(m_combo.sizeHint());
    const QImage closed = m_combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture up to the drop-down arrow at its right end, the item's text not drawn.
    EXPECT_EQ(closed.copy(QRect(1, 1, 200, 16)), region(m_strip, QRect(0, 2 * 32, 200, 16)));
    EXPECT_EQ(m_combo.width(), 227);
}

TEST_F(LanguageComboTest, ScreenReadersAndTypingFindTheLanguageNames)
{
    for (int language = 0; language < 3; ++language)
        m_combo.addItem(language, m_names[language]);
    EXPECT_EQ(m_combo.itemData(1, Qt::AccessibleTextRole).toString(), QStringLiteral("Deutsch"));
    EXPECT_EQ(m_combo.currentText(), QStringLiteral("English"));
    QTest::keyClicks(&m_combo, QStringLiteral("fr"));
    EXPECT_EQ(m_combo.currentIndex(), 2);
}
