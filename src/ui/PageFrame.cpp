#include "ui/PageFrame.h"

#include "base/AppIdentity.h"
#include "base/TextLookup.h"
#include "ui/CfkPicture.h"

#include <QShowEvent>

namespace ui {

namespace {

// Where the header's buttons sit when the language file does not place them: top right,
// 16 pixels from the edges, minimise 8 pixels left of Exit.
const QRect kExitPlace(644, 16, 60, 37);
const QRect kMinimisePlace(599, 16, 37, 37);

PictureLook headerButtonLook(unsigned int normal, unsigned int pressed, StyleRecord style,
                             const QRect& defaultPlace)
{
    PictureLook look;
    look.normalBitmap = normal;
    look.hoverBitmap = normal;
    look.pressedBitmap = pressed;
    look.kindAndFlags = unsigned(PictureKind::HoverButton);
    if (style.rect.isEmpty())
        style.rect = defaultPlace;
    look.style = style;
    look.toolTip = style.text;
    look.transparent = true; // the header shows through around the round button
    return look;
}

} // namespace

PageFrame::PageFrame(const SkinResources& skin, const base::TextLookup& texts, QString styleSection,
                     unsigned int backgroundId, QWidget* parent, PageHeaderKeys keys)
    : SkinnedWindow(skin, kPageSize, kCornerDiameter, backgroundId, parent), m_texts(texts),
      m_styleSection(std::move(styleSection)), m_keys(std::move(keys)),
      m_exit(new CfkPicture(skin, this)), m_minimise(new CfkPicture(skin, this))
{
    setWindowTitle(QStringLiteral("%1_%2").arg(base::kCompanyName, base::kProductWord));
    connect(m_exit, &CfkPicture::clicked, this, &SkinnedWindow::closeRequested);
    connect(m_minimise, &CfkPicture::clicked, this, &QWidget::showMinimized);
    applyTexts();
}

StyleRecord PageFrame::style(const char* key, const char* defaultText) const
{
    return lookupStyle(m_styleSection, QString::fromLatin1(key), QString::fromUtf8(defaultText),
                       m_texts.languageFile());
}

void PageFrame::applyTexts()
{
    const QString& file = m_texts.languageFile();
    const QString& section = m_keys.section.isEmpty() ? m_styleSection : m_keys.section;
    m_exit->setLook(headerButtonLook(
        167, 10031, lookupStyle(section, m_keys.exit, QStringLiteral("Exit"), file), kExitPlace));
    m_minimise->setLook(headerButtonLook(
        10073, 10074, lookupStyle(section, m_keys.minimise, QStringLiteral("Minimise"), file),
        kMinimisePlace));
}

void PageFrame::setTabChain(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    }
    // Minimise sits left of Exit.
    if (previous != nullptr)
        setTabOrder(previous, m_minimise);
    setTabOrder(m_minimise, m_exit);
}

void PageFrame::setOpeningControls(std::initializer_list<QWidget*> controls)
{
    m_openingControls.assign(controls.begin(), controls.end());
}

void PageFrame::focusOpeningControl()
{
    stopWaitingForFocus();
    QWidget* firstShown = nullptr;
    for (const QPointer<QWidget>& control : m_openingControls) {
        if (!control || !control->isVisibleTo(this))
            continue;
        if (control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (firstShown == nullptr)
            firstShown = control;
    }
    if (firstShown != nullptr)
        focusPageUntilEnabled(firstShown);
}

void PageFrame::stopWaitingForFocus()
{
    if (m_waitingForFocus)
        m_waitingForFocus->removeEventFilter(this);
    m_waitingForFocus = nullptr;
}

void PageFrame::focusPageUntilEnabled(QWidget* control)
{
    stopWaitingForFocus();
    m_waitingForFocus = control;
    control->installEventFilter(this);
    setFocus(Qt::OtherFocusReason);
}

void PageFrame::showEvent(QShowEvent* event)
{
    applyTexts();
    SkinnedWindow::showEvent(event);
    if (!event->spontaneous())
        focusOpeningControl();
}

// Qt moves the focus of a control that is being disabled or hidden on to the next one.
bool PageFrame::focusNextPrevChild(bool next)
{
    QWidget* focused = focusWidget();
    if (focused != nullptr && focused != this && (!focused->isEnabled() || !focused->isVisible())) {
        focusPageUntilEnabled(focused);
        return true;
    }
    return SkinnedWindow::focusNextPrevChild(next);
}

bool PageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && watched == m_waitingForFocus &&
        m_waitingForFocus->isEnabled() && m_waitingForFocus->isVisibleTo(this)) {
        QWidget* control = m_waitingForFocus;
        stopWaitingForFocus();
        if (focusWidget() == this || focusWidget() == nullptr)
            control->setFocus(Qt::OtherFocusReason);
    }
    return SkinnedWindow::eventFilter(watched, event);
}

} // namespace ui
