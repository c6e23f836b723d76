#pragma once

#include "camera/CameraList.h"

#include <array>
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace base {
class TextLookup;
}

namespace app {

// The cameras of the search page's list as a table: Index, UPnP Name, IP Address, MAC,
// Model Name, Firmware. It keeps value snapshots of the listed cameras, fed on the
// user-interface thread by the list's change notifications, so that a view never
// reaches into a record. Each cell also offers the MAC of its row (MacRole) and a sort
// key (SortRole: IP addresses as numbers, the index column not at all). Cameras the list
// tells together become rows in one insertion, a clear empties the table in one reset,
// and a camera's row is found by its MAC directly.
class CameraListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        IndexColumn,
        NameColumn,
        IpAddressColumn,
        MacColumn,
        ModelNameColumn,
        FirmwareColumn,
        ColumnCount
    };
    enum Role
    {
        MacRole = Qt::UserRole,
        SortRole,
    };

    // The column titles: their language file section, keys and built-in texts.
    struct ColumnTitle
    {
        const char16_t* key;
        const char16_t* defaultText;
    };
    struct Titles
    {
        const char16_t* section;
        std::array<ColumnTitle, ColumnCount> columns;
    };
    static const Titles kSearchPageTitles;
    static const Titles kExportPageTitles;

    CameraListModel(const discovery::CameraList& cameras, const base::TextLookup& texts,
                    const Titles& titles = kSearchPageTitles);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The row of a camera, -1 when it is not listed.
    int rowOf(const QString& mac) const;

    // Follows one change of the camera list.
    void apply(discovery::CameraList::Change change, const QString& mac);

private:
    void appendListedRows();
    void updateRow(const QString& mac);
    void removeAllRows();
    // The cell texts of one camera (without the index).
    QStringList rowTexts(const QString& mac) const;

    const discovery::CameraList& m_cameras;
    const base::TextLookup& m_texts;
    const Titles& m_titles;
    QStringList m_macs;
    QList<QStringList> m_rows;
    QHash<QString, int> m_rowOfMac;
};

// The name as the list shows it: a name of exactly 32 or 33 characters is cut to 32.
QString listedCameraName(const QString& name);

} // namespace app
