#pragma once

#include <QTableView>

namespace app {
class CameraListModel;
}

namespace ui {

class CHeaderCtrlEx;
class RowNumberProxyModel;
class SkinResources;

// The search page's camera list: one row per camera, whole rows selected one at a time,
// sorted by a click on a column header (addresses as numbers), the first column always
// numbering the rows as shown. A cell's text appears as its tooltip, cut to 80 characters.
class CMyListCtrl : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kToolTipLength = 80;

    CMyListCtrl(const SkinResources& skin, app::CameraListModel& cameras,
                QWidget* parent = nullptr);

    CHeaderCtrlEx& header() const { return *m_header; }
    // The row showing that camera, -1 when it is not listed.
    int findRow(const QString& mac) const;
    // The tooltip at a point of the viewport: the cell's text cut to 80 characters;
    // empty outside cells and over empty ones.
    QString toolTipAt(const QPoint& viewportPosition) const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void applyColours();

    app::CameraListModel& m_cameras;
    RowNumberProxyModel* m_sorted;
    CHeaderCtrlEx* m_header;
};

} // namespace ui
