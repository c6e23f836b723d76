// The search page's table model: rows follow the camera list's changes, cells carry the
// page's texts and each row its MAC and sort keys.
#include "app/models/CameraListModel.h"

#include "base/TextLookup.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "support/CameraBuilder.h"

#include <gtest/gtest.h>

namespace {

using app::CameraListModel;
using discovery::CameraRecord;

// A camera the multicast search listed (model TC-2000, firmware 1.4.2).
CameraRecord camera(const QString& mac, const QString& ip, const QByteArray& name = "Lobby")
{
    return testing_support::CameraBuilder::listed(mac, name).currentIp(ip).foundBy(
        CameraRecord::kByMulticast);
}

class CameraListModelTest : public ::testing::Test
{
protected:
    CameraListModelTest()
    {
        m_cameras.setChangeHandler([this](discovery::CameraList::Change change,
                                          const QString& mac) { m_model.apply(change, mac); });
    }

    QString cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return m_model.data(m_model.index(row, column), role).toString();
    }

    discovery::CameraList m_cameras;
    base::TextLookup m_texts; // no language file: the built-in texts
    CameraListModel m_model{m_cameras, m_texts};
};

} // namespace

TEST_F(CameraListModelTest, RowsFollowTheListAndShowThePagesColumns)
{
    m_cameras.insertOrUpdate(
        camera(QStringLiteral("00:00:00:00:00:01"), QStringLiteral("10.0.0.10")));
    m_cameras.insertOrUpdate(
        camera(QStringLiteral("00:00:00:00:00:02"), QStringLiteral("10.0.0.9")));
    ASSERT_EQ(m_model.rowCount(), 2);
    EXPECT_EQ(m_model.columnCount(), 6);
    EXPECT_EQ((QStringList{cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5)}),
              (QStringList{QStringLiteral("2"), QStringLiteral("Lobby"), QStringLiteral("10.0.0.9"),
                           QStringLiteral("00:00:00:00:00:02"), QStringLiteral("TC-2000"),
                           QStringLiteral("1.4.2")}));
    EXPECT_EQ(cell(1, 4, CameraListModel::MacRole), QStringLiteral("00:00:00:00:00:02"));

    // A reply with a new address updates the row in place.
    m_cameras.insertOrUpdate(
        camera(QStringLiteral("00:00:00:00:00:01"), QStringLiteral("10.0.0.11")));
    EXPECT_EQ(m_model.rowCount(), 2);
    EXPECT_EQ(cell(0, 2), QStringLiteral("10.0.0.11"));

    m_cameras.clear();
    EXPECT_EQ(m_model.rowCount(), 0);
}

// What a view is told by the model: each insertion, removal, reset and data change.
class CameraListModelSignalsTest : public CameraListModelTest
{
protected:
    CameraListModelSignalsTest()
    {
        QObject::connect(&m_model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             m_told << QStringLiteral("inserted %1-%2").arg(first).arg(last);
                         });
        QObject::connect(&m_model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             m_told << QStringLiteral("removed %1-%2").arg(first).arg(last);
                         });
        QObject::connect(&m_model, &QAbstractItemModel::modelReset,
                         [this] { m_told << QStringLiteral("reset"); });
        QObject::connect(&m_model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             m_told
                                 << QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row());
                         });
    }

    void list(int n, const QString& ip) { m_cameras.insertOrUpdate(camera(mac(n), ip)); }

    static QString mac(int n)
    {
        return QStringLiteral("00:00:00:00:00:%1").arg(n, 2, 10, QLatin1Char('0'));
    }

    QStringList m_told;
};

// A new search clears the list: the table forgets every row in one reset (a view and a
// screen reader's cache then drop them at once), and the cameras listed again get rows
// in their new order.
TEST_F(CameraListModelSignalsTest, ClearEmptiesTheTableInOneReset)
{
    for (int n = 1; n <= 4; ++n)
        list(n, QStringLiteral("10.0.0.%1").arg(n));
    m_told.clear();

    m_cameras.clear();
    EXPECT_EQ(m_told, QStringList{QStringLiteral("reset")});
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(m_model.rowOf(mac(1)), -1);

    list(3, QStringLiteral("10.0.0.33"));
    list(1, QStringLiteral("10.0.0.11"));
    EXPECT_EQ(m_model.rowOf(mac(3)), 0);
    EXPECT_EQ(m_model.rowOf(mac(1)), 1);
    EXPECT_EQ(m_model.rowOf(mac(2)), -1);
    EXPECT_EQ(cell(1, CameraListModel::IpAddressColumn), QStringLiteral("10.0.0.11"));
    EXPECT_EQ(cell(1, CameraListModel::IndexColumn), QStringLiteral("2"));
}

// The cameras of one collection step become rows in one insertion when the step ends,
// with the fields of their last reply; rows listed before keep following their updates
// at once, and every row is found by its MAC.
TEST_F(CameraListModelSignalsTest, CamerasListedTogetherBecomeRowsInOneInsertion)
{
    list(1, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(m_told, QStringList{QStringLiteral("inserted 0-0")});
    m_told.clear();
    {
        const discovery::CameraList::Batch batch(m_cameras);
        for (int n = 2; n <= 4; ++n)
            list(n, QStringLiteral("10.0.0.%1").arg(n));
        list(3, QStringLiteral("10.0.0.33"));
        list(1, QStringLiteral("10.0.0.11"));
        EXPECT_EQ(m_model.rowCount(), 1) << "the step has not ended";
    }
    EXPECT_EQ(m_told, (QStringList{QStringLiteral("changed 0-0"), QStringLiteral("inserted 1-3")}));
    ASSERT_EQ(m_model.rowCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(m_model.rowOf(mac(n)), n - 1);
        EXPECT_EQ(cell(n - 1, CameraListModel::MacColumn, CameraListModel::MacRole), mac(n));
    }
    EXPECT_EQ(cell(0, CameraListModel::IpAddressColumn), QStringLiteral("10.0.0.11"));
    EXPECT_EQ(cell(2, CameraListModel::IpAddressColumn), QStringLiteral("10.0.0.33"));

    m_told.clear();
    list(4, QStringLiteral("10.0.0.44"));
    EXPECT_EQ(m_told, QStringList{QStringLiteral("changed 3-3")});
    EXPECT_EQ(cell(3, CameraListModel::IpAddressColumn), QStringLiteral("10.0.0.44"));

    // A model made over a list that already holds cameras starts with all of them.
    const CameraListModel later(m_cameras, m_texts);
    EXPECT_EQ(later.rowCount(), 4);
    EXPECT_EQ(later.rowOf(mac(3)), 2);
}

TEST_F(CameraListModelTest, IpAddressesSortAsNumbersAndHeadersHaveTheirTexts)
{
    m_cameras.insertOrUpdate(
        camera(QStringLiteral("00:00:00:00:00:01"), QStringLiteral("192.168.1.10")));
    m_cameras.insertOrUpdate(
        camera(QStringLiteral("00:00:00:00:00:02"), QStringLiteral("192.168.1.9")));
    const auto key = [this](int row) {
        return m_model.data(m_model.index(row, CameraListModel::IpAddressColumn),
                            CameraListModel::SortRole);
    };
    EXPECT_LT(key(1).toUInt(), key(0).toUInt());
    EXPECT_EQ(m_model.headerData(CameraListModel::IndexColumn, Qt::Horizontal).toString(),
              QStringLiteral("Index"));
    EXPECT_EQ(m_model.headerData(CameraListModel::MacColumn, Qt::Horizontal).toString(),
              QStringLiteral("MAC"));
    const CameraListModel exportList(m_cameras, m_texts, CameraListModel::kExportPageTitles);
    EXPECT_EQ(exportList.headerData(CameraListModel::IndexColumn, Qt::Horizontal).toString(),
              QStringLiteral("No"));
    EXPECT_EQ(exportList.headerData(CameraListModel::MacColumn, Qt::Horizontal).toString(),
              QStringLiteral("MAC Address"));
    EXPECT_EQ(exportList.rowCount(), 2);
}

TEST(ListedCameraName, NamesOf32Or33CharactersShowTheirFirst32)
{
    const QString base32(32, u'n');
    EXPECT_EQ(app::listedCameraName(base32 + u'x'), base32);
    EXPECT_EQ(app::listedCameraName(base32), base32);
    EXPECT_EQ(app::listedCameraName(base32 + QStringLiteral("xy")), base32 + QStringLiteral("xy"));
    EXPECT_EQ(app::listedCameraName(QStringLiteral("Lobby")), QStringLiteral("Lobby"));
}
