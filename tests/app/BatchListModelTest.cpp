// The import and result pages' table model: rows from the import list or the run's result,
// titles from the page's text section, each row's MAC and sort keys.
#include "app/models/BatchListModel.h"

#include "base/TextLookup.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

namespace {

using app::BatchListModel;

// Builds an import row with a fixed name and firmware, an empty number and no detail; only the
// MAC, address and state vary between tests.
batch::ImportListRow imported(const char* mac, const char* ip, const char* state)
{
    return {.number = {},
            .upnpName = QStringLiteral("Gate"),
            .macAddress = QString::fromLatin1(mac),
            .ipAddress = QString::fromLatin1(ip),
            .firmware = QStringLiteral("1.4.2"),
            .state = QString::fromLatin1(state),
            .active = true,
            .detail = {}};
}

class BatchListModelTest : public ::testing::Test
{
protected:
    BatchListModelTest()
    {
        // The language file renames only the State title, to "Zustand", so the titles test can
        // tell titles taken from the section apart from built-in ones.
        m_texts.setLanguageFile(m_folder.filePath(QStringLiteral("Setup_EN.ini")));
        testing_support::writeFile(m_texts.languageFile(),
                                   "[ImportCameraPage]\r\nColumnState=Zustand\r\n");
    }

    // Reads the display text of one column for every row of whichever model it is given, so both a
    // proxy's sorted order and the source's own order can be read.
    QStringList column(const QAbstractItemModel& model, int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, column).data().toString());
        return texts;
    }

    QTemporaryDir m_folder;
    base::TextLookup m_texts;
    // Declared after the texts it refers to, so it is constructed after them, and it reads its
    // titles from the ImportCameraPage section.
    BatchListModel m_model{m_texts, QStringLiteral("ImportCameraPage")};
};

TEST_F(BatchListModelTest, ImportRowsSortByAddressAsNumbers)
{
    m_model.setRows(app::batchListRows(
        QList<batch::ImportListRow>{imported("00:11:22:33:44:01", "192.168.1.10", "Active"),
                                    imported("00:11:22:33:44:02", "192.168.1.9", "Inactive"),
                                    imported("00:11:22:33:44:03", "10.0.0.200", "Active")}));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&m_model);
    sorted.setSortRole(BatchListModel::SortRole);
    sorted.sort(BatchListModel::IpAddressColumn);
    EXPECT_EQ(column(sorted, BatchListModel::IpAddressColumn),
              (QStringList{QStringLiteral("10.0.0.200"), QStringLiteral("192.168.1.9"),
                           QStringLiteral("192.168.1.10")}));
    EXPECT_EQ(column(sorted, BatchListModel::StateColumn),
              (QStringList{QStringLiteral("Active"), QStringLiteral("Inactive"),
                           QStringLiteral("Active")}));
    // The MAC role read through the proxy at row 0 gives the third source row's MAC, the one with
    // 10.0.0.200.
    EXPECT_EQ(sorted.index(0, 0).data(BatchListModel::MacRole).toString(),
              QStringLiteral("00:11:22:33:44:03"));
    // The import rows carry an empty number, yet the number column of the unsorted source counts 1
    // to 3 in insertion order.
    EXPECT_EQ(column(m_model, BatchListModel::NumberColumn),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(BatchListModelTest, ResultRowsShowTheirStateAndNewRowsReplaceOld)
{
    m_model.setRows(app::batchListRows(
        QList<batch::ImportListRow>{imported("00:11:22:33:44:01", "192.168.1.10", "Active")}));
    // This second call replaces the single import row rather than adding to it, so the count is 2,
    // not 3.
    m_model.setRows(app::batchListRows(QList<batch::BatchResultRow>{
        {1, QStringLiteral("Gate"), QStringLiteral("00:11:22:33:44:01"),
         QStringLiteral("192.168.1.30"), QStringLiteral("1.5.0"), QStringLiteral("Succeeded"), true,
         QString()},
        {2, QStringLiteral("Yard"), QStringLiteral("00:11:22:33:44:09"),
         QStringLiteral("192.168.1.31"), QString(), QStringLiteral("Does not exist"), false,
         QStringLiteral("No camera answered")}}));
    ASSERT_EQ(m_model.rowCount(), 2);
    // The second row's expected text in column order: its empty firmware shows as an empty cell,
    // and its detail fills the last column.
    const QStringList second = {QStringLiteral("2"),
                                QStringLiteral("Yard"),
                                QStringLiteral("00:11:22:33:44:09"),
                                QStringLiteral("192.168.1.31"),
                                QString(),
                                QStringLiteral("Does not exist"),
                                QStringLiteral("No camera answered")};
    for (int c = 0; c < BatchListModel::ColumnCount; ++c)
        EXPECT_EQ(m_model.index(1, c).data().toString(), second.at(c)) << c;
}

// The cause shows as the tooltip of the State and Details cells, and only where there is one.
TEST_F(BatchListModelTest, TheDetailIsTheTooltipOfStateAndDetails)
{
    m_model.setRows({{.cameraName = QStringLiteral("Gate"),
                      .macAddress = QStringLiteral("00:11:22:33:44:01"),
                      .ipAddress = QStringLiteral("192.168.1.30"),
                      .firmware = QStringLiteral("1.5.0"),
                      .state = QStringLiteral("Failed"),
                      .detail = QStringLiteral("The camera did not answer in time")},
                     {.cameraName = QStringLiteral("Yard"),
                      .macAddress = QStringLiteral("00:11:22:33:44:02"),
                      .ipAddress = QStringLiteral("192.168.1.31"),
                      .firmware = QStringLiteral("1.5.0"),
                      .state = QStringLiteral("Succeeded"),
                      .detail = QString()}});
    for (int c = 0; c < BatchListModel::ColumnCount; ++c) {
        // Only the State and Details columns carry a tooltip, and only on a row that has a detail;
        // the second row has none, so every one of its cells gives an invalid QVariant.
        const bool detailed =
            c == BatchListModel::StateColumn || c == BatchListModel::DetailsColumn;
        EXPECT_EQ(m_model.index(0, c).data(Qt::ToolTipRole),
                  detailed ? QVariant(QStringLiteral("The camera did not answer in time"))
                           : QVariant())
            << c;
        EXPECT_FALSE(m_model.index(1, c).data(Qt::ToolTipRole).isValid()) << c;
    }
}

// Each cell gives its row's cause for the line under the list: the state, then why when
// the row says why; an upload's passing state takes the state's place.
TEST_F(BatchListModelTest, TheCauseIsTheStateWithItsDetail)
{
    m_model.setRows({{.cameraName = QStringLiteral("Gate"),
                      .macAddress = QStringLiteral("00:11:22:33:44:01"),
                      .ipAddress = QStringLiteral("192.168.1.30"),
                      .firmware = QStringLiteral("1.5.0"),
                      .state = QStringLiteral("Failed"),
                      .detail = QStringLiteral("The camera did not answer in time")},
                     {.cameraName = QStringLiteral("Yard"),
                      .macAddress = QStringLiteral("00:11:22:33:44:02"),
                      .ipAddress = QStringLiteral("192.168.1.31"),
                      .firmware = QStringLiteral("1.5.0"),
                      .state = QStringLiteral("Succeeded"),
                      .detail = QString()}});
    // The first row's cause is its state, a colon and its detail; the second row has no detail, so
    // its cause is its state alone, in every column.
    const struct
    {
        int row;
        const char* cause;
    } cases[] = {{0, "Failed: The camera did not answer in time"}, {1, "Succeeded"}};
    for (const auto& c : cases)
        for (int column = 0; column < BatchListModel::ColumnCount; ++column)
            EXPECT_EQ(m_model.index(c.row, column).data(BatchListModel::CauseRole).toString(),
                      QString::fromLatin1(c.cause))
                << c.row << " " << column;
    // The row is found by its MAC, and the passing state replaces that row's cause.
    m_model.setPassingState(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Uploading 42%"));
    EXPECT_EQ(m_model.index(1, 0).data(BatchListModel::CauseRole).toString(),
              QStringLiteral("Uploading 42%"));
}

TEST_F(BatchListModelTest, TitlesComeFromThePagesSection)
{
    const QStringList titles = {QStringLiteral("No"),       QStringLiteral("UPnP Name"),
                                QStringLiteral("MAC"),      QStringLiteral("IP Address"),
                                QStringLiteral("Firmware"), QStringLiteral("Zustand"),
                                QStringLiteral("Details")};
    for (int c = 0; c < BatchListModel::ColumnCount; ++c)
        EXPECT_EQ(m_model.headerData(c, Qt::Horizontal).toString(), titles.at(c)) << c;
    // The language file has no BatchResultPage section, so this model's State title stays at the
    // built-in "State", unlike the import page's "Zustand".
    BatchListModel result(m_texts, QStringLiteral("BatchResultPage"));
    EXPECT_EQ(result.headerData(BatchListModel::StateColumn, Qt::Horizontal).toString(),
              QStringLiteral("State"));
}

} // namespace
