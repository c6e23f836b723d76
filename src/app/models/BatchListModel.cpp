/*
 * Table model behind the batch import and result lists. The two batchListRows overloads flatten
 * import and result rows into BatchListRow, and setRows swaps them in with a model reset.
 * setPassingState lays a per-MAC text over the State column. data derives every role from one cell
 * text, and headers come from kHeaders through TextLookup under the section given at construction.
 */
#include "app/models/BatchListModel.h"

#include "app/rules/ListSortKey.h"
#include "base/TextLookup.h"

namespace app {

namespace {

struct ColumnHeader
{
    const char16_t* key;
    const char16_t* defaultText;
};

// Ordered like the Column enum; headerData indexes it by section.
constexpr ColumnHeader kHeaders[BatchListModel::ColumnCount] = {{u"ColumnNo", u"No"},
                                                                {u"ColumnUPnPName", u"UPnP Name"},
                                                                {u"ColumnMAC", u"MAC"},
                                                                {u"ColumnIPAddress", u"IP Address"},
                                                                {u"ColumnFirmware", u"Firmware"},
                                                                {u"ColumnState", u"State"},
                                                                {u"ColumnDetails", u"Details"}};

// Picks how a column sorts: the number column as a number, the IP column as an address, the rest
// as text.
ListColumnKind kindOf(int column)
{
    switch (column) {
    case BatchListModel::NumberColumn:
        return ListColumnKind::RowNumber;
    case BatchListModel::IpAddressColumn:
        return ListColumnKind::Address;
    default:
        return ListColumnKind::Text;
    }
}

// Only these two columns offer the detail as a tooltip.
bool showsDetail(int column)
{
    return column == BatchListModel::StateColumn || column == BatchListModel::DetailsColumn;
}

} // namespace

QList<BatchListRow> batchListRows(const QList<batch::ImportListRow>& imported)
{
    QList<BatchListRow> rows;
    for (const batch::ImportListRow& row : imported)
        rows.append(
            {row.upnpName, row.macAddress, row.ipAddress, row.firmware, row.state, row.detail});
    return rows;
}

// Result rows supply their camera name and cause where import rows supply upnpName and detail.
QList<BatchListRow> batchListRows(const QList<batch::BatchResultRow>& results)
{
    QList<BatchListRow> rows;
    for (const batch::BatchResultRow& row : results)
        rows.append(
            {row.cameraName, row.macAddress, row.ipAddress, row.firmware, row.state, row.cause});
    return rows;
}

BatchListModel::BatchListModel(const base::TextLookup& texts, QString textSection)
    : m_texts(texts), m_textSection(std::move(textSection))
{
}

void BatchListModel::setRows(QList<BatchListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Overlays belong to the old rows, so a new set of rows starts without any.
    m_passingStates.clear();
    endResetModel();
}

void BatchListModel::setPassingState(const QString& mac, const QString& state)
{
    // An empty state removes the overlay rather than storing an empty text.
    if (state.isEmpty())
        m_passingStates.remove(mac);
    else
        m_passingStates.insert(mac, state);
    // Every row with that MAC gets a change signal, because a camera can appear in more than one
    // row.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).macAddress == mac)
            Q_EMIT dataChanged(index(row, StateColumn), index(row, StateColumn));
    }
}

int BatchListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BatchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString BatchListModel::cellText(const BatchListRow& row, int column) const
{
    switch (column) {
    case NameColumn:
        return row.cameraName;
    case MacColumn:
        return row.macAddress;
    case IpAddressColumn:
        return row.ipAddress;
    case FirmwareColumn:
        return row.firmware;
    case StateColumn:
        // An overlay for the row's MAC wins over the row's own state.
        return m_passingStates.value(row.macAddress, row.state);
    case DetailsColumn:
        return row.detail;
    default:
        return {};
    }
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const
{
    // Invalid or out-of-range indexes give an empty QVariant for every role.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const BatchListRow& row = m_rows.at(index.row());
    // The number is the model position plus one (row 0 shows "1"), not the position after sorting.
    const QString text = index.column() == NumberColumn ? QString::number(index.row() + 1)
                                                        : cellText(row, index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::TextAlignmentRole:
        // A detail is a sentence: it reads from the left and is cut at the right.
        return index.column() == DetailsColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                               : int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        return showsDetail(index.column()) && !row.detail.isEmpty() ? QVariant(row.detail)
                                                                    : QVariant();
    case MacRole:
        return row.macAddress;
    case SortRole:
        // The key comes from the shown text, so the State column sorts by an overlay while one is
        // present.
        return listSortKey(text, kindOf(index.column()));
    // For example, state "Failed" with detail "Timeout" gives "Failed: Timeout", and an empty
    // detail gives just "Failed". cellText includes any overlay.
    case CauseRole: {
        const QString state = cellText(row, StateColumn);
        return row.detail.isEmpty() ? state : QStringLiteral("%1: %2").arg(state, row.detail);
    }
    default:
        return {};
    }
}

QVariant BatchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles; other requests and out-of-range sections get an empty
    // QVariant.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    return m_texts.LookupText(m_textSection, QStringView(kHeaders[section].key),
                              QString::fromUtf16(kHeaders[section].defaultText));
}

} // namespace app
