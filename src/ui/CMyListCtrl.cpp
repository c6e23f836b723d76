/*
 * Builds the camera table over a RowNumberProxyModel that sorts the given model, with a skin-drawn
 * header whose sortRequested drives that proxy. Gaining and losing the focus shows and hides a
 * ring widget laid over the whole list and resized with it. Tooltip events on the viewport are
 * answered from toolTipAt for the cell under the pointer.
 */
#include "ui/CMyListCtrl.h"

#include "app/models/CameraListModel.h"
#include "ui/CameraRowDelegate.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/RowNumberProxyModel.h"
#include "ui/ScrollBarLook.h"
#include "ui/SkinPalette.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {

namespace {

constexpr int kTextPixelHeight = 12;
constexpr int kFocusRingWidth = 2;

// The keyboard focus mark: a gold ring along the list's edge, over its border, header and
// rows, so that the list keeps its size with and without the focus.
class ListFocusRing final : public QWidget
{
public:
    // A child of the list that ignores the mouse, so clicks pass through to the rows and header
    // beneath it. It stays hidden until the list takes the focus.
    explicit ListFocusRing(QWidget* list) : QWidget(list)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Insetting by half the pen keeps the 2-pixel stroke wholly inside the widget, covering
        // its outer two pixels.
        const qreal inset = kFocusRingWidth / 2.0;
        painter.setPen(QPen(palette::kAccent, kFocusRingWidth));
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

} // namespace

CMyListCtrl::CMyListCtrl(const SkinResources& skin, QAbstractItemModel& cameras, QWidget* parent)
    : QTableView(parent), m_sorted(new RowNumberProxyModel(this)),
      m_header(new CHeaderCtrlEx(skin, this)), m_focusRing(new ListFocusRing(this))
{
    m_sorted->setSourceModel(&cameras);
    // The proxy sorts by the model's SortRole rather than the shown text, so each column sorts by
    // the key the model gives.
    m_sorted->setSortRole(app::CameraListModel::SortRole);
    setHorizontalHeader(m_header);
    setModel(m_sorted);
    connect(m_header, &CHeaderCtrlEx::sortRequested, m_sorted,
            [this](int column, Qt::SortOrder order) { m_sorted->sort(column, order); });

    setItemDelegate(new CameraRowDelegate(*m_header, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Tab leaves the list for the next control; the arrows move between the rows.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // The header is hidden, but its fixed section size still sets every row to kRowHeight.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_header->setStretchLastSection(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kTextPixelHeight);
    setFont(font);
    applyColours();
}

void CMyListCtrl::applyColours()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, palette::kPanel);
    colours.setColor(QPalette::AlternateBase, palette::kPanelAlternate);
    colours.setColor(QPalette::Window, palette::kPanel);
    colours.setColor(QPalette::Text, palette::kPrimaryText);
    setPalette(colours);
    setStyleSheet(
        QStringLiteral("QTableView { border: 1px solid #33404F; gridline-color: #33404F; }") +
        scrollBarSheet());
}

int CMyListCtrl::findRow(const QString& mac) const
{
    // Searches column 0 of the proxy for an exact MacRole match and stops at the first hit, so the
    // row is in the sorted order shown.
    const QModelIndexList found = m_sorted->match(
        m_sorted->index(0, 0), app::CameraListModel::MacRole, mac, 1, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first().row();
}

QString CMyListCtrl::toolTipAt(const QPoint& viewportPosition) const
{
    const QModelIndex cell = indexAt(viewportPosition);
    if (!cell.isValid())
        return {};
    const QVariant ownTip = cell.data(Qt::ToolTipRole);
    // A valid tooltip of the cell's own wins even when empty, and then no tip shows.
    return ownTip.isValid() ? ownTip.toString() : cell.data().toString().left(kToolTipLength);
}

void CMyListCtrl::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The ring is kept the size of the whole list after every resize.
    m_focusRing->setGeometry(rect());
}

void CMyListCtrl::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Raising it puts it above the list's other children, such as the viewport and header, so it
    // is drawn over them.
    m_focusRing->raise();
    m_focusRing->show();
}

void CMyListCtrl::focusOutEvent(QFocusEvent* event)
{
    m_focusRing->hide();
    QTableView::focusOutEvent(event);
}

bool CMyListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
    // Returning true keeps the base class from showing a tip of its own. Passing the cell's rect
    // hides the tip once the pointer leaves that cell.
    return true;
}

} // namespace ui
