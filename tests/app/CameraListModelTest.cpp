// The search page's table model: rows follow the camera list's changes, cells carry the
// page's texts and each row its MAC and sort keys.
#include "app/CameraListModel.h"

#include "base/TextLookup.h"
#include "discovery/CameraList.h"
#include "discovery/CameraRecord.h"

#include <gtest/gtest.h>

namespace {

using app::CameraListModel;
using discovery::CameraRecord;

CameraRecord camera(const QString& mac, const QString& ip, const QByteArray& name = "Lobby")
{
    CameraRecord record;
    record.header.macAddress.assignTerminated(mac.toUtf8());
    record.header.modelName.assignTerminated("TC-2000");
    record.nameBlock.cameraName.assign(name);
    record.deviceInfo.firmwareVersion.assign("1.4.2");
    record.currentIpAddress = ip;
    record.foundBy = CameraRecord::kByMulticast;
    return record;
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
