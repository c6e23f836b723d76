/*
 * Presents a camera list as a flat table model with one row per camera, keyed by MAC address: a
 * computed row-number column followed by five text columns. The constructor replays every camera
 * already in the list as an addition, and apply then keeps m_macs and m_rows in step with Added,
 * Updated and Removed changes, wrapping each edit in Qt's insert, change or remove notifications.
 * Row texts are captured when a camera is added or updated, so data reads only cached strings.
 * Header titles come from the language lookup, using the Titles set given at construction.
 */
#include "app/CameraListModel.h"

#include "app/ListSortKey.h"
#include "base/TextLookup.h"
#include "discovery/CameraRecord.h"

namespace app {

namespace {

// Names of exactly this length or one character longer are cut to it.
constexpr qsizetype kShortenedNameLength = 32;

} // namespace

const CameraListModel::Titles CameraListModel::kSearchPageTitles = {
    u"SEARCHPage",
    {{{u"ColumnIndex", u"Index"},
      {u"ColumnUPnPName", u"UPnP Name"},
      {u"ColumnIPAddress", u"IP Address"},
      {u"ColumnMAC", u"MAC"},
      {u"ColumnModelName", u"Model Name"},
      {u"ColumnFirmware", u"Firmware"}}}};

const CameraListModel::Titles CameraListModel::kExportPageTitles = {
    u"ExportCameraPage",
    {{{u"ColumnNo", u"No"},
      {u"ColumnUPnPName", u"UPnP Name"},
      {u"ColumnIPAddress", u"IP Address"},
      {u"ColumnMAC", u"MAC Address"},
      {u"ColumnModelName", u"Model Name"},
      {u"ColumnFirmware", u"Firmware"}}}};

// E.g. a 33-character name shows as its first 32 characters, while names of 31 or 34 characters
// stay whole.
QString listedCameraName(const QString& name)
{
    if (name.size() == kShortenedNameLength || name.size() == kShortenedNameLength + 1)
        return name.left(kShortenedNameLength);
    return name;
}

CameraListModel::CameraListModel(const discovery::CameraList& cameras,
                                 const base::TextLookup& texts, const Titles& titles)
    : m_cameras(cameras), m_texts(texts), m_titles(titles)
{
    // Cameras present at construction go through the same Added path as later additions, so both
    // fill rows the same way.
    for (int i = 0; i < cameras.count(); ++i)
        apply(discovery::CameraList::Change::Added, *cameras.keyAt(i));
}

int CameraListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CameraListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CameraListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int column = index.column();
    // The row number is computed, not stored, so each row's text list holds one entry fewer than
    // the columns; hence column - 1. Row 0 shows "1".
    const QString text = column == IndexColumn ? QString::number(index.row() + 1)
                                               : m_rows.at(index.row()).at(column - 1);
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case MacRole:
        // m_macs and m_rows share indices, so the row's MAC is at the same position.
        return m_macs.at(index.row());
    case SortRole:
        return listSortKey(text, column == IndexColumn       ? ListColumnKind::RowNumber
                                 : column == IpAddressColumn ? ListColumnKind::Address
                                                             : ListColumnKind::Text);
    default:
        return {};
    }
}

QVariant CameraListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    const ColumnTitle& title = m_titles.columns.at(section);
    // The section indexes m_titles.columns directly, so the titles must be listed in column order.
    return m_texts.LookupText(QStringView(m_titles.section), QStringView(title.key),
                              QString::fromUtf16(title.defaultText));
}

int CameraListModel::rowOf(const QString& mac) const
{
    // Returns -1 when the MAC has no row, which apply reads as "not listed".
    return int(m_macs.indexOf(mac));
}

void CameraListModel::apply(discovery::CameraList::Change change, const QString& mac)
{
    const int row = rowOf(mac);
    switch (change) {
    case discovery::CameraList::Change::Added:
        // A MAC that is already listed, or that the camera list no longer holds, adds nothing, so
        // a repeated or late notification is harmless.
        if (row >= 0 || !m_cameras.Contains(mac))
            return;
        // New rows always go at the end, so existing row numbers do not shift.
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
        m_macs.append(mac);
        m_rows.append(rowTexts(mac));
        endInsertRows();
        return;
    case discovery::CameraList::Change::Updated:
        if (row < 0 || !m_cameras.Contains(mac))
            return;
        m_rows[row] = rowTexts(mac);
        // The index column is left out of the change, since updating a row leaves its number
        // unchanged.
        Q_EMIT dataChanged(index(row, NameColumn), index(row, ColumnCount - 1));
        return;
    case discovery::CameraList::Change::Removed:
        // Removal needs only the row; it does not ask whether the camera list still holds the MAC.
        if (row < 0)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        m_macs.removeAt(row);
        m_rows.removeAt(row);
        endRemoveRows();
        // The index column numbers the rows that follow anew.
        if (row < m_rows.size())
            Q_EMIT dataChanged(index(row, IndexColumn), index(int(m_rows.size()) - 1, IndexColumn));
        return;
    }
}

QStringList CameraListModel::rowTexts(const QString& mac) const
{
    // Lookup is dereferenced unchecked, so the MAC must be in m_cameras; apply checks Contains
    // before each call.
    const discovery::CameraRecord& camera = *m_cameras.Lookup(mac);
    // The order must match the columns after the index: name, IP address, MAC, model, firmware.
    return {listedCameraName(camera.cameraName()), camera.ipAddress(), camera.macAddress(),
            camera.modelName(), camera.firmwareVersion()};
}

} // namespace app
