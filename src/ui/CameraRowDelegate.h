#pragma once

#include <QStyledItemDelegate>

class QHeaderView;

namespace ui {

// Draws a cell of the camera list: alternating panel colours, a selected row in the
// accent at a quarter strength with an accent edge on its left, the text in one line.
class CameraRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CameraRowDelegate(const QHeaderView& header, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const QHeaderView& m_header;
};

} // namespace ui
