#pragma once

#include <QHeaderView>
#include <QPixmap>

namespace ui {

class SkinResources;

// The camera list's header, drawn from the skin: each section a stretched fill piece
// between two edge pieces (a plain panel look without the skin), its caption bold and
// centred, elided when too long, and a triangle in the sort column. It keeps the sort
// state itself: a click on the sort column flips the direction, a click on another
// column sorts by it in the same direction; the first column never sorts.
class CHeaderCtrlEx : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 22;
    static constexpr int kUnsortableColumn = 0;

    explicit CHeaderCtrlEx(const SkinResources& skin, QWidget* parent = nullptr);

    // -1 before the first sort.
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Sorts by that column in that order; false (nothing changes) for the first column
    // and for columns the header does not have.
    bool setSort(int column, Qt::SortOrder order);
    // Where a section's caption is drawn: inside its edges and padding, left of the sort
    // mark when the section carries it.
    static QRect captionRect(const QRect& section, bool sortMarked);

Q_SIGNALS:
    void sortRequested(int column, Qt::SortOrder order);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sizeHint() const override;

private:
    void onSectionClicked(int logicalIndex);
    void drawBackground(QPainter& painter, const QRect& rect) const;
    void drawSortMark(QPainter& painter, const QRect& area) const;
    void loadPieces(qreal devicePixelRatio) const;

    const SkinResources& m_skin;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The skin's pieces at m_piecesRatio, loaded when first drawn.
    mutable QPixmap m_fill;
    mutable QPixmap m_leftEdge;
    mutable QPixmap m_rightEdge;
    mutable qreal m_piecesRatio = 0;
};

} // namespace ui
