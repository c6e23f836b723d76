#include "ui/SkinnedWindow.h"

#include "ui/SkinPalette.h"
#include "ui/SkinResources.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWindow>

namespace ui {

namespace {

QRegion roundedRegion(const QRect& rect, int cornerDiameter)
{
    QPainterPath outline;
    const qreal radius = cornerDiameter / 2.0;
    outline.addRoundedRect(QRectF(rect), radius, radius);
    return QRegion(outline.toFillPolygon().toPolygon());
}

bool isIgnoredKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SkinnedWindow::SkinnedWindow(const SkinResources& skin, QSize size, int cornerDiameter,
                             unsigned int backgroundId, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_skin(skin),
      m_cornerDiameter(cornerDiameter), m_backgroundId(backgroundId)
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinnedWindow::setBackground(unsigned int backgroundId)
{
    m_backgroundId = backgroundId;
    m_background = QPixmap();
    m_backgroundRatio = 0;
    update();
}

void SkinnedWindow::setOutlined(bool outlined)
{
    m_outlined = outlined;
    update();
}

bool SkinnedWindow::hasSkinBackground()
{
    return !background().isNull();
}

const QPixmap& SkinnedWindow::background()
{
    const qreal ratio = devicePixelRatioF();
    if (m_backgroundRatio != ratio) {
        m_background = m_skin.bitmap(m_backgroundId, ratio);
        m_backgroundRatio = ratio;
    }
    return m_background;
}

void SkinnedWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& picture = background();
    if (!picture.isNull()) {
        // A bitmap a row shorter than its window (the login dialog's) leaves no garbage.
        if (picture.deviceIndependentSize().toSize() != size())
            painter.fillRect(rect(), palette::kPageBottom);
        painter.drawPixmap(0, 0, picture);
        if (m_outlined)
            paintOutline(painter);
        return;
    }
    QLinearGradient gradient(0, 0, 0, height());
    // The plain look when the skin library is missing: the page colours of the skin.
    gradient.setColorAt(0, palette::kPageTop);
    gradient.setColorAt(1, palette::kPageBottom);
    painter.fillRect(rect(), gradient);
    paintOutline(painter);
}

// A thin panel edge along the rounded outline sets a small window off the page under it.
void SkinnedWindow::paintOutline(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::kPanelBorder, 1));
    painter.setBrush(Qt::NoBrush);
    const qreal radius = m_cornerDiameter / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void SkinnedWindow::resizeEvent(QResizeEvent*)
{
    setMask(roundedRegion(rect(), m_cornerDiameter));
}

void SkinnedWindow::keyPressEvent(QKeyEvent* event)
{
    if (isIgnoredKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A press on the free area moves the window: through the window manager where it can
// (Wayland allows nothing else), else by following the mouse.
void SkinnedWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle->startSystemMove())
        return;
    m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *m_dragOffset);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}

void SkinnedWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Q_EMIT closeRequested();
}

} // namespace ui
