/*
 * Keeps a snapshot table of a CameraList. The constructor takes the cameras already listed, and
 * apply follows the Added, Updated and Cleared changes. Three parallel members hold per-row state:
 * cell texts, the row's MAC, and a MAC-to-row lookup. They are appended together and cleared
 * together, so a row number means the same in each. Headers come from the Titles passed in, which
 * are held by reference.
 */
#include "app/models/CameraListModel.h"

#include "app/rules/ListSortKey.h"
#include "base/TextLookup.h"
#include "camera/CameraRecord.h"

namespace app {

namespace {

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

// A 33-character name loses its last character and a 32-character one stays as it is. Names of 31
// or 34 characters pass through unchanged.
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
    // Cameras listed before the model exists become its first rows.
    appendListedRows();
}

int CameraListModel::rowCount(const QModelIndex& parent) const
{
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
    const QString text = column == IndexColumn ? QString::number(index.row() + 1)
                                               : m_rows.at(index.row()).at(column - 1);
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case MacRole:
        // The per-row MAC list, kept in step with m_rows.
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
    // The section is already bounds-checked above, so at() stays within the array.
    const ColumnTitle& title = m_titles.columns.at(section);
    return m_texts.LookupText(QStringView(m_titles.section), QStringView(title.key),
                              QString::fromUtf16(title.defaultText));
}

int CameraListModel::rowOf(const QString& mac) const
{
    // A MAC without a row gives -1.
    return m_rowOfMac.value(mac, -1);
}

void CameraListModel::apply(discovery::CameraList::Change change, const QString& mac)
{
    switch (change) {
    case discovery::CameraList::Change::Added:
        appendListedRows();
        return;
    case discovery::CameraList::Change::Updated:
        updateRow(mac);
        return;
    case discovery::CameraList::Change::Cleared:
        removeAllRows();
        return;
    }
}

// The list only appends to its key order until it is cleared: the cameras it lists beyond
// the rows are new, and all of them become rows in one insertion (a batch of the list
// tells them together).
void CameraListModel::appendListedRows()
{
    // For example, 3 rows and 5 listed cameras insert rows 3 to 4 from the keys at those
    // positions. With no new cameras it returns without signals.
    const int first = int(m_rows.size());
    const int last = m_cameras.count() - 1;
    if (last < first)
        return;
    beginInsertRows(QModelIndex(), first, last);
    for (int row = first; row <= last; ++row) {
        const QString mac = *m_cameras.keyAt(row);
        m_rowOfMac.insert(mac, row);
        m_macs.append(mac);
        m_rows.append(rowTexts(mac));
    }
    endInsertRows();
}

void CameraListModel::updateRow(const QString& mac)
{
    const int row = rowOf(mac);
    // Ignores a MAC that has no row or is no longer in the list; rowTexts needs the camera to be
    // present.
    if (row < 0 || !m_cameras.Contains(mac))
        return;
    m_rows[row] = rowTexts(mac);
    // The index column never changes, so the range starts at NameColumn.
    Q_EMIT dataChanged(index(row, NameColumn), index(row, ColumnCount - 1));
}

// One reset instead of a removal per row: a view, its sorting proxy and an accessibility
// client's cache of the cells then forget the rows at once.
void CameraListModel::removeAllRows()
{
    // An empty table emits no reset.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rowOfMac.clear();
    m_macs.clear();
    m_rows.clear();
    endResetModel();
}

QStringList CameraListModel::rowTexts(const QString& mac) const
{
    // Dereferences the lookup without a check, so the MAC must be in the list, as appendListedRows
    // and updateRow ensure.
    const discovery::CameraRecord& camera = *m_cameras.Lookup(mac);
    return {listedCameraName(camera.cameraName()), camera.ipAddress(), camera.macAddress(),
            camera.modelName(), camera.firmwareVersion()};
}

} // namespace app
