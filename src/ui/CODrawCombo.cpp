#include "ui/CODrawCombo.h"

#include "ui/CPicDrawC.h"
#include "ui/DrawCItemDelegate.h"
#include "ui/SkinPalette.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygonF>

namespace ui {

namespace {

constexpr int kArrowWidth = 18;
constexpr int kBorder = 1;
const QSize kDefaultItemSize(225, 16);

} // namespace

CODrawCombo::CODrawCombo(QWidget* parent) : QComboBox(parent)
{
    QPalette colours = view()->palette();
    colours.setColor(QPalette::Base, palette::kPanel);
    view()->setPalette(colours);
}

CODrawCombo::~CODrawCombo() = default;

void CODrawCombo::configure(QPixmap strip, QSize itemSize)
{
    auto strategy = std::make_unique<CPicDrawC>(std::move(strip), itemSize);
    QAbstractItemDelegate* previous = itemDelegate();
    setItemDelegate(new DrawCItemDelegate(*strategy, itemSize, this));
    if (previous != nullptr && previous->parent() == this)
        previous->deleteLater();
    m_strategy = std::move(strategy);
    updateGeometry();
    update();
}

void CODrawCombo::addItem(int imageIndex, const QString& accessibleName)
{
    // The text is never drawn (the picture shows the name); it serves screen readers and
    // the type-ahead search of the list.
    QComboBox::addItem(accessibleName, stripImageIndex(imageIndex));
    setItemData(count() - 1, accessibleName, Qt::AccessibleTextRole);
}

QSize CODrawCombo::sizeHint() const
{
    const QSize item = m_strategy ? m_strategy->itemSize() : kDefaultItemSize;
    return item + QSize(2 * kBorder, 2 * kBorder);
}

QSize CODrawCombo::minimumSizeHint() const
{
    return sizeHint();
}

void CODrawCombo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette::kPanel);
    const QRect item = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    if (m_strategy && currentIndex() >= 0) {
        painter.save();
        painter.setClipRect(item);
        m_strategy->drawItem(painter, item, currentData().toInt(), hasFocus(), hasFocus());
        painter.restore();
    }
    // The arrow lies over the right end of the picture, which the strip leaves blank, so
    // that the opened list is exactly as wide as its pictures.
    drawArrow(painter, QRect(item.right() + 1 - kArrowWidth, 0, kArrowWidth, height()));
    painter.setPen(hasFocus() ? palette::kAccent : palette::kPanelBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CODrawCombo::drawArrow(QPainter& painter, const QRect& area) const
{
    const QPointF centre = QRectF(area).center();
    const QPolygonF arrow{centre + QPointF(-4, -2), centre + QPointF(4, -2),
                          centre + QPointF(0, 2.5)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Dark over the gold picture of the focused combo, gold over the panel otherwise.
    QColor colour = hasFocus() ? palette::kPageTop : palette::kAccent;
    if (!isEnabled())
        colour = palette::kSecondaryText;
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace ui
