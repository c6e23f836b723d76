#pragma once

#include "app/models/CameraListModel.h"
#include "batch/BatchResultRows.h"
#include "batch/ImportedRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QString>

namespace base {
class TextLookup;
}

namespace app {

// One camera of the import or the result list.
struct BatchListRow
{
    QString cameraName, macAddress, ipAddress, firmware, state;
    QString detail; // why the state is what it is; empty when it says everything
};

QList<BatchListRow> batchListRows(const QList<batch::ImportListRow>& imported);
QList<BatchListRow> batchListRows(const QList<batch::BatchResultRow>& results);

// The import and the result page's list as a table: No, UPnP Name, MAC, IP Address,
// Firmware, State, Details, the column titles from the page's text section. Each cell also
// offers its row's MAC and a sort key (the roles of the search page's list) and its row's
// state with the detail; the State and Details cells of a row with a detail offer it as
// their tooltip.
class BatchListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NumberColumn,
        NameColumn,
        MacColumn,
        IpAddressColumn,
        FirmwareColumn,
        StateColumn,
        DetailsColumn,
        ColumnCount
    };
    static constexpr int MacRole = CameraListModel::MacRole;
    static constexpr int SortRole = CameraListModel::SortRole;
    // Every cell: its row's state followed by why, when the row says why ("State: detail").
    static constexpr int CauseRole = SortRole + 1;

    BatchListModel(const base::TextLookup& texts, QString textSection);

    void setRows(QList<BatchListRow> rows);
    // Shows a passing state (an upload's progress) in the State cell of the camera's rows
    // in place of their own; an empty text gives them their own back.
    void setPassingState(const QString& mac, const QString& state);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString cellText(const BatchListRow& row, int column) const;

    const base::TextLookup& m_texts;
    const QString m_textSection;
    QList<BatchListRow> m_rows;
    QMap<QString, QString> m_passingStates; // by MAC
};

} // namespace app
