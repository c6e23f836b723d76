// The camera list: sorting by header clicks (addresses as numbers, the first column
// never), rows numbered as shown, finding a camera's row, cell tooltips and the header's
// sort mark.
#include "app/models/CameraListModel.h"
#include "app/startup/ResourceLibrary.h"
#include "base/TextLookup.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

namespace {

// The colour the view uses for the selected row's edge and for the header's sort mark, compared
// exactly pixel by pixel.
const QColor kGold(0xD9, 0xA6, 0x00);

// A listed camera with the given address, marked as found by multicast.
discovery::CameraRecord camera(const QString& mac, const QString& ip, const QByteArray& name)
{
    return testing_support::CameraBuilder::listed(mac, name).currentIp(ip).foundBy(
        discovery::CameraRecord::kByMulticast);
}

class CameraListViewTest : public ::testing::Test
{
protected:
    CameraListViewTest()
    {
        m_cameras.setChangeHandler([this](discovery::CameraList::Change change,
                                          const QString& mac) { m_model.apply(change, mac); });
        m_cameras.insertOrUpdate(camera(kMacs[0], QStringLiteral("10.9.0.10"), "Lobby"));
        m_cameras.insertOrUpdate(camera(kMacs[1], QStringLiteral("10.9.0.2"), "Gate"));
        m_cameras.insertOrUpdate(camera(kMacs[2], QStringLiteral("10.9.0.33"), "Yard"));
        m_view.resize(640, 200);
        m_view.show();
    }

    void clickHeader(int column)
    {
        CHeaderCtrlEx& header = m_view.header();
        // Clicks the middle of the section in viewport coordinates, so the header's own click
        // handling decides the sort, as for a user.
        const QPoint centre(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                            header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    QStringList column(int column) const
    {
        // Reads the texts through the view's model, so they come in the order the view shows them.
        QStringList texts;
        for (int row = 0; row < m_view.model()->rowCount(); ++row)
            texts.append(m_view.model()->index(row, column).data().toString());
        return texts;
    }

    using CHeaderCtrlEx = ui::CHeaderCtrlEx;
    const QString kMacs[3] = {QStringLiteral("00:00:00:00:00:01"),
                              QStringLiteral("00:00:00:00:00:02"),
                              QStringLiteral("00:00:00:00:00:03")};
    int m_argc = 0;
    // QApplication keeps a reference to argc, and members are built in declaration order, so
    // m_argc and the application exist before any widget or model below.
    QApplication m_application{m_argc, nullptr};
    discovery::CameraList m_cameras;
    base::TextLookup m_texts;
    app::CameraListModel m_model{m_cameras, m_texts};
    // Never bound, so the skin below is made from an empty library.
    app::ResourceLibrary m_noLibrary;
    ui::SkinResources m_skin{m_noLibrary};
    ui::CMyListCtrl m_view{m_skin, m_model};
};

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

const QStringList kNumbers = texts({"1", "2", "3"});

} // namespace

TEST_F(CameraListViewTest, HeaderClicksSortAndTheFirstColumnKeepsNumberingTheRows)
{
    using app::CameraListModel;
    clickHeader(CameraListModel::IpAddressColumn);
    EXPECT_EQ(m_view.header().sortColumn(), CameraListModel::IpAddressColumn);
    EXPECT_EQ(m_view.header().sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(column(CameraListModel::IpAddressColumn),
              (texts({"10.9.0.2", "10.9.0.10", "10.9.0.33"}))); // numbers, not text
    // The index column numbers the shown rows, so it reads 1, 2, 3 whatever the sort.
    EXPECT_EQ(column(CameraListModel::IndexColumn), kNumbers);

    clickHeader(CameraListModel::IpAddressColumn); // the same column again: flipped
    EXPECT_EQ(m_view.header().sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(CameraListModel::IpAddressColumn),
              (texts({"10.9.0.33", "10.9.0.10", "10.9.0.2"})));
    EXPECT_EQ(column(CameraListModel::IndexColumn), kNumbers);

    // Keeping the descending order, names sort as Yard, Lobby, Gate.
    clickHeader(CameraListModel::NameColumn); // another column: same direction
    EXPECT_EQ(m_view.header().sortColumn(), CameraListModel::NameColumn);
    EXPECT_EQ(m_view.header().sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(CameraListModel::NameColumn), (texts({"Yard", "Lobby", "Gate"})));

    clickHeader(CameraListModel::IndexColumn); // never sorts
    // Each of these column values must be refused, and the earlier click on the index column must
    // not have changed the sort either.
    for (const int refused : {int(CameraListModel::IndexColumn), -1, 6})
        EXPECT_FALSE(m_view.header().setSort(refused, Qt::AscendingOrder)) << refused;
    EXPECT_EQ(m_view.header().sortColumn(), CameraListModel::NameColumn);
    EXPECT_EQ(column(CameraListModel::NameColumn), (texts({"Yard", "Lobby", "Gate"})));
    EXPECT_EQ(column(CameraListModel::IndexColumn), kNumbers);
}

TEST_F(CameraListViewTest, FindsTheRowACameraIsShownIn)
{
    // Unsorted rows follow insertion order, where the second camera sits in row 1.
    EXPECT_EQ(m_view.findRow(kMacs[1]), 1);
    clickHeader(app::CameraListModel::IpAddressColumn);
    EXPECT_EQ(m_view.findRow(kMacs[1]), 0); // 10.9.0.2 comes first
    EXPECT_EQ(m_view.findRow(kMacs[2]), 2);
    EXPECT_EQ(m_view.findRow(QStringLiteral("00:00:00:00:00:09")), -1);

    // A camera found later lands in its sorted place.
    m_cameras.insertOrUpdate(
        camera(QStringLiteral("00:00:00:00:00:04"), QStringLiteral("10.9.0.5"), "Hall"));
    EXPECT_EQ(m_view.findRow(QStringLiteral("00:00:00:00:00:04")), 1);
    EXPECT_EQ(column(app::CameraListModel::IndexColumn), (texts({"1", "2", "3", "4"})));
}

TEST_F(CameraListViewTest, TooltipIsTheCellTextCutTo80Characters)
{
    const QByteArray longName(100, 'n');
    // Updates the first camera in place with a 100-character name; its tooltip must hold only the
    // first 80 characters.
    m_cameras.insertOrUpdate(camera(kMacs[0], QStringLiteral("10.9.0.10"), longName));
    m_cameras.insertOrUpdate(camera(QStringLiteral("00:00:00:00:00:05"), QString(), "Attic"));
    const auto cellCentre = [this](int row, int column) {
        return m_view.visualRect(m_view.model()->index(row, column)).center();
    };
    // No sort is active here, so rows keep insertion order: column 1 holds names and column 2
    // addresses.
    EXPECT_EQ(m_view.toolTipAt(cellCentre(0, 1)), QString(80, u'n'));
    EXPECT_EQ(m_view.toolTipAt(cellCentre(1, 2)), QStringLiteral("10.9.0.2"));
    EXPECT_EQ(m_view.toolTipAt(cellCentre(3, 2)), QString()); // no address
    // A point near the viewport's bottom, below the last row, hits no cell and gives no tooltip.
    EXPECT_EQ(m_view.toolTipAt(QPoint(10, m_view.viewport()->height() - 3)), QString());
}

TEST_F(CameraListViewTest, RowsAre22PixelsAndTheSelectionIsAWholeGoldEdgedRow)
{
    EXPECT_EQ(m_view.rowHeight(0), ui::CMyListCtrl::kRowHeight);
    EXPECT_EQ(m_view.header().height(), ui::CHeaderCtrlEx::kHeight);
    m_view.selectRow(1);
    EXPECT_EQ(m_view.selectionModel()->selectedRows().size(), 1);
    const QImage picture = m_view.viewport()->grab().toImage();
    const QRect row = m_view.visualRect(m_view.model()->index(1, 0));
    // One pixel inside the selected row's left edge is gold; one row height lower lies the next,
    // unselected row.
    EXPECT_EQ(picture.pixelColor(row.left() + 1, row.center().y()), kGold);
    EXPECT_NE(picture.pixelColor(row.left() + 1, row.center().y() + 22), kGold);
}

TEST_F(CameraListViewTest, HeaderDrawsTheSortMarkOnlyInTheSortColumn)
{
    using app::CameraListModel;
    // Counts exact gold pixels in the rightmost 18 pixels of a section, where the sort mark is
    // drawn; more than 4 counts as a mark.
    const auto goldIn = [this](int column) {
        CHeaderCtrlEx& header = m_view.header();
        const QImage picture = header.viewport()->grab().toImage();
        const QRect mark(header.sectionViewportPosition(column) + header.sectionSize(column) - 18,
                         0, 18, header.height());
        int gold = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                gold += picture.pixelColor(x, y) == kGold ? 1 : 0;
        return gold;
    };
    clickHeader(CameraListModel::IpAddressColumn);
    EXPECT_GT(goldIn(CameraListModel::IpAddressColumn), 4);
    EXPECT_EQ(goldIn(CameraListModel::NameColumn), 0);
    EXPECT_EQ(goldIn(CameraListModel::IndexColumn), 0);
    clickHeader(CameraListModel::NameColumn);
    EXPECT_EQ(goldIn(CameraListModel::IpAddressColumn), 0);
    EXPECT_GT(goldIn(CameraListModel::NameColumn), 4);
}
