#pragma once

#include <QTableView>

namespace ui {

class CHeaderCtrlEx;
class RowNumberProxyModel;
class SkinResources;

// A list of cameras (the search page's, the Mass Deployment pages'): one row per camera,
// whole rows selected one at a time, sorted by a click on a column header (addresses as
// numbers), the first column always numbering the rows as shown. A cell's text appears as
// its tooltip, cut to 80 characters, unless the model gives the cell a tooltip of its own.
// Tab leaves the list; the keyboard focus shows as a gold ring along its edge.
// The model gives each cell its row's MAC and sort key in the roles of app::CameraListModel.
class CMyListCtrl : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kToolTipLength = 80;

    CMyListCtrl(const SkinResources& skin, QAbstractItemModel& cameras, QWidget* parent = nullptr);

    CHeaderCtrlEx& header() const { return *m_header; }
    // The row showing that camera, -1 when it is not listed.
    int findRow(const QString& mac) const;
    // The tooltip at a point of the viewport: the cell's own tooltip, else its text cut to
    // 80 characters; empty outside cells and over empty ones.
    QString toolTipAt(const QPoint& viewportPosition) const;

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyColours();

    RowNumberProxyModel* m_sorted;
    CHeaderCtrlEx* m_header;
    QWidget* m_focusRing;
};

} // namespace ui
