/*
 * A widget that acts as a label or as a button, chosen by the kind bits of its look. setLook loads
 * up to four state bitmaps from the skin, places the widget and resets press state. applyLook
 * changes the rest of the look but keeps the bitmaps, transparency and placement. For hover
 * buttons, mouse and space-key handling move m_state between Normal, Hover and Pressed. Presses
 * end in click, which emits clicked later from the event loop. Labels shorten their text to the
 * width and offer the whole text as a tool tip.
 */
#include "ui/CfkPicture.h"

#include "ui/CfkPictureAccessible.h"
#include "ui/ShortenedText.h"
#include "ui/SkinResources.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {

namespace {

constexpr int kToolTipDelayMs = 200;
constexpr int kToolTipDisplayMs = 32767;
constexpr qreal kFocusRingRadius = 6;
// Plain buttons move their text down one pixel while pressed.
const QPoint kPlainPressOffset(0, 1);

QPixmap withTopLeftTransparent(QPixmap bitmap)
{
    // The top-left pixel's colour is the transparency key: every pixel of that colour is masked
    // out.
    const QColor key = bitmap.toImage().pixelColor(0, 0);
    bitmap.setMask(bitmap.createMaskFromColor(key, Qt::MaskInColor));
    return bitmap;
}

} // namespace

CfkPicture::CfkPicture(const SkinResources& skin, QWidget* parent) : QWidget(parent), m_skin(skin)
{
    installPictureAccessibility();
    setMouseTracking(true);
    m_toolTipDelay.setSingleShot(true);
    m_toolTipDelay.setInterval(kToolTipDelayMs);
    connect(&m_toolTipDelay, &QTimer::timeout, this, &CfkPicture::showToolTip);
    refreshPresentation();
}

void CfkPicture::setLook(const PictureLook& look)
{
    m_look = look;
    loadBitmaps();
    // An empty rect leaves the widget where it is.
    if (m_look.style.rect != QRect())
        setGeometry(m_look.style.rect);
    refreshPresentation();
    // Clearing the press flags means a release arriving after the look change does not click.
    m_mouseDown = false;
    m_spaceDown = false;
    setState(isEnabled() ? Normal : Disabled);
    update();
}

void CfkPicture::applyLook(const PictureLook& look)
{
    // Bitmaps, transparency and rect are copied back from the current look. applyLook therefore
    // restyles text and colours without reloading bitmaps or moving the widget.
    const PictureLook kept = m_look;
    m_look = look;
    m_look.normalBitmap = kept.normalBitmap;
    m_look.hoverBitmap = kept.hoverBitmap;
    m_look.disabledBitmap = kept.disabledBitmap;
    m_look.pressedBitmap = kept.pressedBitmap;
    m_look.transparent = kept.transparent;
    m_look.style.rect = kept.style.rect;
    refreshPresentation();
    update();
}

void CfkPicture::setState(int state)
{
    // Out-of-range values and the current state are ignored, so repeated mouse moves cause no
    // repaint.
    if (state < Normal || state > Pressed || state == m_state)
        return;
    m_state = state;
    update();
}

PictureKind CfkPicture::kind() const
{
    const unsigned int kind = m_look.kindAndFlags & picture_flags::kKindMask;
    // Kind bits above PlainButton fall back to Label.
    return kind <= unsigned(PictureKind::PlainButton) ? PictureKind(kind) : PictureKind::Label;
}

bool CfkPicture::isButton() const
{
    return kind() != PictureKind::Label;
}

bool CfkPicture::showsHover() const
{
    return kind() == PictureKind::HoverButton;
}

bool CfkPicture::hasFlag(unsigned int flag) const
{
    return (m_look.kindAndFlags & flag) != 0;
}

// The handlers run from the event loop: a press returns at once, also when its handler starts
// a flow that waits. A button disabled meanwhile (a flow began) drops the click.
void CfkPicture::click()
{
    if (!isEnabled())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isEnabled())
                Q_EMIT clicked();
        },
        Qt::QueuedConnection);
}

void CfkPicture::loadBitmaps()
{
    // The ratio is remembered so that paintButton reloads the bitmaps when the pixel ratio
    // changes.
    m_bitmapRatio = devicePixelRatioF();
    const std::array<unsigned int, 4> ids = {m_look.normalBitmap, m_look.hoverBitmap,
                                             m_look.disabledBitmap, m_look.pressedBitmap};
    for (size_t state = 0; state < ids.size(); ++state) {
        // An id of 0 leaves that state's bitmap null.
        QPixmap bitmap = ids[state] == 0 ? QPixmap() : m_skin.bitmap(ids[state], m_bitmapRatio);
        m_bitmaps[state] = m_look.transparent && !bitmap.isNull()
                               ? withTopLeftTransparent(std::move(bitmap))
                               : std::move(bitmap);
    }
}

// Font, cursor, focus and the texts that follow from the look.
void CfkPicture::refreshPresentation()
{
    setFont(styleFont(m_look.style));
    // Hover buttons and ordinary buttons get the hand cursor; other kinds get it only with the
    // kHandCursor flag.
    const bool handCursor = kind() == PictureKind::HoverButton || kind() == PictureKind::Button ||
                            hasFlag(picture_flags::kHandCursor);
    if (handCursor)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Only buttons take keyboard focus, which the space-key handling relies on.
    setFocusPolicy(isButton() ? Qt::StrongFocus : Qt::NoFocus);
    refreshShownText();
}

void CfkPicture::refreshShownText()
{
    const QString& text = m_look.style.text;
    // Only labels without word wrap are shortened. When shortening changes the text, the full text
    // replaces the look's own tool tip.
    const bool shortens = !isButton() && !hasFlag(picture_flags::kWordBreak);
    m_shownText = shortens ? shortenedToWidth(text, fontMetrics(), width()) : text;
    if (m_shownText != text)
        m_toolTip = text;
    else
        m_toolTip = hasFlag(picture_flags::kToolTip) ? m_look.toolTip : QString();
    // Falls back to the look's tool tip, so a picture with no text still has an accessible name.
    setAccessibleName(text.isEmpty() ? m_look.toolTip : text);
}

QColor CfkPicture::textColor() const
{
    // Labels follow only the enabled state, while buttons use the tracked state. For example, a
    // disabled label gets disabledTextColor.
    switch (isButton() ? m_state : (isEnabled() ? Normal : Disabled)) {
    case Hover:
        return m_look.hoverTextColor;
    case Disabled:
        return m_look.disabledTextColor;
    case Pressed:
        return m_look.pressedTextColor;
    }
    return m_look.normalTextColor;
}

void CfkPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    if (isButton())
        paintButton(painter);
    else
        paintLabelText(painter, rect(), m_shownText, textColor(),
                       hasFlag(picture_flags::kWordBreak));
    if (hasFocus())
        paintFocusRing(painter, rect(), kFocusRingRadius);
}

void CfkPicture::paintButton(QPainter& painter)
{
    // Reloads once after a pixel-ratio change, e.g. from 1 to 2 on a denser screen.
    if (m_bitmapRatio != devicePixelRatioF())
        loadBitmaps();
    const auto state = PictureState(m_state);
    if (m_bitmaps[Normal].isNull()) {
        // Without the skin every button shows its name, so that it stays usable.
        paintPlainButton(painter, rect(), state);
        const QString& label = m_look.style.text.isEmpty() ? m_look.toolTip : m_look.style.text;
        paintButtonText(painter, rect(), label, plainButtonTextColor(state),
                        state == Pressed ? kPlainPressOffset : QPoint());
        return;
    }
    paintBitmapButton(painter, rect(), m_bitmaps, state, showsHover());
    if (hasFlag(picture_flags::kTextOverBitmap))
        paintButtonText(painter, rect(), m_look.style.text, textColor(),
                        state == Pressed ? m_look.pressOffset : QPoint());
}

void CfkPicture::resizeEvent(QResizeEvent*)
{
    refreshShownText();
}

void CfkPicture::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_mouseDown = false;
        m_spaceDown = false;
        hideToolTip();
        setState(isEnabled() ? Normal : Disabled);
    } else if (event->type() == QEvent::FontChange) {
        refreshShownText();
    }
    QWidget::changeEvent(event);
}

void CfkPicture::enterEvent(QEnterEvent*)
{
    if (!isEnabled())
        return;
    if (showsHover())
        setState(m_mouseDown ? Pressed : Hover);
    if (!m_toolTip.isEmpty())
        m_toolTipDelay.start();
}

void CfkPicture::leaveEvent(QEvent*)
{
    hideToolTip();
    // A held space key keeps the pressed look after the mouse leaves.
    if (isEnabled() && showsHover() && !m_spaceDown)
        setState(Normal);
}

void CfkPicture::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    hideToolTip();
    m_mouseDown = true;
    if (showsHover())
        setState(Pressed);
}

void CfkPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!isEnabled() || !showsHover() || m_spaceDown)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // Dragging out of a held press shows Normal, and dragging back in shows Pressed again.
    setState(!inside ? Normal : (m_mouseDown ? Pressed : Hover));
}

void CfkPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no press begun here, e.g. a button pressed elsewhere and released over the
    // widget, does not click.
    if (event->button() != Qt::LeftButton || !m_mouseDown)
        return QWidget::mouseReleaseEvent(event);
    m_mouseDown = false;
    const bool inside = rect().contains(event->position().toPoint());
    endPress(inside);
    if (inside)
        click();
}

void CfkPicture::endPress(bool hovered)
{
    if (showsHover())
        setState(hovered ? Hover : Normal);
}

void CfkPicture::keyPressEvent(QKeyEvent* event)
{
    if (!isButton() || event->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(event);
    // Auto-repeat is ignored, so holding space makes one press rather than many.
    if (!event->isAutoRepeat() && isEnabled()) {
        m_spaceDown = true;
        if (showsHover())
            setState(Pressed);
    }
}

void CfkPicture::keyReleaseEvent(QKeyEvent* event)
{
    if (!isButton() || event->key() != Qt::Key_Space)
        return QWidget::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !m_spaceDown)
        return;
    m_spaceDown = false;
    // A space release clicks wherever the mouse is; underMouse only chooses the look afterwards.
    endPress(underMouse());
    click();
}

void CfkPicture::focusOutEvent(QFocusEvent* event)
{
    // Losing focus cancels a space press without clicking, since its release will go to another
    // widget.
    if (m_spaceDown) {
        m_spaceDown = false;
        endPress(underMouse());
    }
    QWidget::focusOutEvent(event);
}

void CfkPicture::showToolTip()
{
    // Checked again when the delay ends, because the pointer or the enabled state can change
    // during the 200 ms.
    if (underMouse() && isEnabled() && !m_toolTip.isEmpty())
        QToolTip::showText(QCursor::pos(), m_toolTip, this, rect(), kToolTipDisplayMs);
}

void CfkPicture::hideToolTip()
{
    m_toolTipDelay.stop();
    // Hides only a tool tip showing this widget's text, leaving another widget's tip alone.
    if (QToolTip::isVisible() && QToolTip::text() == m_toolTip)
        QToolTip::hideText();
}

} // namespace ui
