/*
 * Paints the header sections from three skin pieces and holds the sort column and direction. A
 * click goes to onSectionClicked, which picks the order and hands it to setSort. setSort checks
 * the column, repaints and emits sortRequested for whoever sorts the rows. paintSection draws the
 * background, then the sort triangle, then the elided caption in the room captionRect leaves. The
 * pieces are loaded lazily at the painter's pixel ratio.
 */
#include "ui/CHeaderCtrlEx.h"

#include "ui/PaintRatio.h"
#include "ui/SkinPalette.h"
#include "ui/SkinResources.h"

#include <QPainter>
#include <QPolygonF>

namespace ui {

namespace {

constexpr unsigned int kLeftEdgeId = 10056;
constexpr unsigned int kFillId = 10057;
constexpr unsigned int kRightEdgeId = 10059;
// Each edge piece is drawn this wide, and the fill is stretched over the rest of the section.
constexpr int kEdgeWidth = 2;
constexpr int kSortMarkWidth = 12;
constexpr int kCaptionPadding = 4;
constexpr int kCaptionPixelHeight = 14;

QFont captionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kCaptionPixelHeight);
    font.setBold(true);
    return font;
}

} // namespace

CHeaderCtrlEx::CHeaderCtrlEx(const SkinResources& skin, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_skin(skin)
{
    setFont(captionFont());
    setFixedHeight(kHeight);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setSortIndicatorShown(false); // the header draws its own mark
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionClicked, this, &CHeaderCtrlEx::onSectionClicked);
}

bool CHeaderCtrlEx::setSort(int column, Qt::SortOrder order)
{
    // Each accepted call repaints and emits sortRequested, even when the column and order are
    // unchanged.
    if (column == kUnsortableColumn || column < 0 || column >= count())
        return false;
    m_sortColumn = column;
    m_sortOrder = order;
    viewport()->update();
    Q_EMIT sortRequested(column, order);
    return true;
}

void CHeaderCtrlEx::onSectionClicked(int logicalIndex)
{
    // m_sortColumn is -1 before any sort, so the first click sorts ascending. If column 2 is
    // sorted ascending, a click on 2 makes it descending, and a click on 3 then keeps descending.
    // A click on the first column is refused by setSort.
    if (logicalIndex != m_sortColumn) {
        setSort(logicalIndex, m_sortOrder);
        return;
    }
    setSort(logicalIndex,
            m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QRect CHeaderCtrlEx::captionRect(const QRect& section, bool sortMarked)
{
    // For a section spanning x 0 to 99, edges and padding take 6 on each side, leaving 6 to 93.
    // With the mark, the caption ends at 81 and the mark fills 82 to 93.
    QRect caption =
        section.adjusted(kEdgeWidth + kCaptionPadding, 0, -kEdgeWidth - kCaptionPadding, 0);
    if (sortMarked)
        caption.setRight(caption.right() - kSortMarkWidth);
    return caption;
}

QSize CHeaderCtrlEx::sizeHint() const
{
    return {QHeaderView::sizeHint().width(), kHeight};
}

void CHeaderCtrlEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    // save and restore stop the font, pen, brush and hints set here from reaching the next section
    // painted with the same painter.
    painter->save();
    drawBackground(*painter, rect);
    const bool sortMarked = logicalIndex == m_sortColumn && logicalIndex != kUnsortableColumn;
    const QRect caption = captionRect(rect, sortMarked);
    if (sortMarked)
        drawSortMark(*painter,
                     QRect(caption.right() + 1, rect.top(), kSortMarkWidth, rect.height()));
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->setFont(font());
    painter->setPen(palette::kPrimaryText);
    painter->drawText(caption, Qt::AlignCenter | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, caption.width()));
    painter->restore();
}

void CHeaderCtrlEx::drawBackground(QPainter& painter, const QRect& rect) const
{
    loadPieces(paintRatio(painter));
    // Unless all three pieces load, the section gets a plain panel with one-pixel lines on its
    // left, right and bottom, and no top line.
    if (m_fill.isNull() || m_leftEdge.isNull() || m_rightEdge.isNull()) {
        painter.fillRect(rect, palette::kPanel);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), palette::kPanelBorder);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), palette::kPanelBorder);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), palette::kPanelBorder);
        return;
    }
    painter.drawPixmap(rect.adjusted(kEdgeWidth, 0, -kEdgeWidth, 0), m_fill);
    painter.drawPixmap(QRect(rect.left(), rect.top(), kEdgeWidth, rect.height()), m_leftEdge);
    // Placed so that the piece's last column lands on rect.right().
    painter.drawPixmap(QRect(rect.right() - kEdgeWidth + 1, rect.top(), kEdgeWidth, rect.height()),
                       m_rightEdge);
}

// A filled triangle, pointing down for an ascending sort and up for a descending one; in
// the accent colour, since black would vanish on the dark skin.
void CHeaderCtrlEx::drawSortMark(QPainter& painter, const QRect& area) const
{
    const QPointF centre = QRectF(area).center();
    const qreal flip = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    const QPolygonF mark{centre + QPointF(-4, -2 * flip), centre + QPointF(4, -2 * flip),
                         centre + QPointF(0, 2.5 * flip)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccent);
    painter.drawPolygon(mark);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void CHeaderCtrlEx::loadPieces(qreal devicePixelRatio) const
{
    // The pieces are cached in mutable members because this runs from const painting. They are
    // reloaded only when the painter's ratio differs from the one they were loaded at, so a screen
    // with another ratio renders them again. A null piece stays null until then.
    if (m_piecesRatio == devicePixelRatio)
        return;
    m_fill = m_skin.bitmap(kFillId, devicePixelRatio);
    m_leftEdge = m_skin.bitmap(kLeftEdgeId, devicePixelRatio);
    m_rightEdge = m_skin.bitmap(kRightEdgeId, devicePixelRatio);
    m_piecesRatio = devicePixelRatio;
}

} // namespace ui
