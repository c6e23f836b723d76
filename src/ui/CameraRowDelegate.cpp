/*
 * Paints each cell itself instead of through the style. It picks a background from the alternate
 * and selected states, and adds an accent edge on a selected row's visually first cell. Then it
 * draws the cell text, elided to fit on one line.
 */
#include "ui/CameraRowDelegate.h"

#include "ui/SkinPalette.h"

#include <QHeaderView>
#include <QPainter>

namespace ui {

namespace {

constexpr int kSelectionEdgeWidth = 3;
constexpr int kTextPadding = 5;

} // namespace

CameraRowDelegate::CameraRowDelegate(const QHeaderView& header, QObject* parent)
    : QStyledItemDelegate(parent), m_header(header)
{
}

void CameraRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // save and restore keep the font and pen set here from leaking into the view's other painting.
    painter->save();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
    QColor fill = alternate ? palette::kPanelAlternate : palette::kPanel;
    if (selected)
        fill = palette::selectionFill();
    painter->fillRect(option.rect, fill);
    // Uses visualIndex, not the column number, so the edge stays on the left after columns are
    // reordered in the header.
    if (selected && m_header.visualIndex(index.column()) == 0)
        painter->fillRect(
            QRect(option.rect.left(), option.rect.top(), kSelectionEdgeWidth, option.rect.height()),
            palette::kAccent);
    // Leaves 5 px of padding on each side, so a 100 px cell has 90 px for the elided text.
    const QRect textArea = option.rect.adjusted(kTextPadding, 0, -kTextPadding, 0);
    painter->setFont(option.font);
    painter->setPen(palette::kPrimaryText);
    // The model's alignment (the camera list centres its cells), else left.
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const int flags =
        alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    painter->drawText(
        textArea, flags | Qt::TextSingleLine,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textArea.width()));
    painter->restore();
}

} // namespace ui
