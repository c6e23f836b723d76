/*
 * Puts the PageChrome on a SkinnedWindow and manages keyboard focus for the page. The constructor
 * wires Exit to closeRequested and minimise to showMinimized, reads the texts once and sets a tab
 * chain of the chrome buttons only; pages later call setTabChain and setOpeningControls with their
 * own controls. Each show reads the texts again and, unless the system caused the show, focuses
 * the opening control. When a focused control is disabled or hidden, focusNextPrevChild parks the
 * focus on the page, and an event filter on that control returns the focus once it is enabled.
 */
#include "ui/PageFrame.h"

#include "base/AppIdentity.h"
#include "base/TextLookup.h"
#include "ui/CfkPicture.h"

#include <QShowEvent>

namespace ui {

PageFrame::PageFrame(const SkinResources& skin, const base::TextLookup& texts, QString styleSection,
                     unsigned int backgroundId, PageChromeConfig chrome, QWidget* parent)
    : SkinnedWindow(skin, kPageSize, kCornerDiameter, backgroundId, parent), m_texts(texts),
      m_styleSection(std::move(styleSection)), m_chrome(skin, *this, std::move(chrome))
{
    setWindowTitle(QStringLiteral("%1_%2").arg(base::kCompanyName, base::kProductWord));
    connect(&exitButton(), &CfkPicture::clicked, this, &SkinnedWindow::closeRequested);
    connect(&minimiseButton(), &CfkPicture::clicked, this, &QWidget::showMinimized);
    // Called from the constructor, this virtual call runs PageFrame's own version, so a derived
    // page's controls are styled only at showEvent.
    applyTexts();
    setTabChain({});
}

StyleRecord PageFrame::style(const char* key, const char* defaultText) const
{
    return lookupStyle(m_styleSection, QString::fromLatin1(key), QString::fromUtf8(defaultText),
                       m_texts.languageFile());
}

void PageFrame::applyTexts()
{
    m_chrome.applyTexts(m_styleSection, m_texts.languageFile());
}

void PageFrame::setTabChain(std::initializer_list<QWidget*> controls)
{
    std::vector<QWidget*> chain(controls);
    // The footer's buttons, then the header's; minimise sits left of Exit.
    for (QWidget* button :
         {static_cast<QWidget*>(m_chrome.backButton()),
          static_cast<QWidget*>(m_chrome.nextButton()), static_cast<QWidget*>(&minimiseButton()),
          static_cast<QWidget*>(&exitButton())}) {
        if (button != nullptr)
            chain.push_back(button);
    }
    // Links each neighbouring pair in order; for {field} with Back and Next shown the chain runs
    // field, Back, Next, minimise, Exit. A chain of one control sets no order.
    for (std::size_t index = 1; index < chain.size(); ++index)
        setTabOrder(chain[index - 1], chain[index]);
}

void PageFrame::setOpeningControls(std::initializer_list<QWidget*> controls)
{
    m_openingControls.assign(controls.begin(), controls.end());
}

void PageFrame::focusOpeningControl()
{
    // Any earlier wait is dropped first, so a new show does not leave a stale filter behind.
    stopWaitingForFocus();
    QWidget* firstShown = nullptr;
    for (const QPointer<QWidget>& control : m_openingControls) {
        // A deleted control reads as null through QPointer; isVisibleTo(this) judges visibility
        // within the page, so it works before the window itself is shown.
        if (!control || !control->isVisibleTo(this))
            continue;
        if (control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (firstShown == nullptr)
            firstShown = control;
    }
    // When no control is shown, the focus is left where it is.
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
    // The filter sees the control's EnabledChange while the page itself holds the focus.
    control->installEventFilter(this);
    setFocus(Qt::OtherFocusReason);
}

void PageFrame::showEvent(QShowEvent* event)
{
    applyTexts();
    SkinnedWindow::showEvent(event);
    // A spontaneous show comes from the system, such as a restore from the taskbar, and keeps the
    // focus the user had.
    if (!event->spontaneous())
        focusOpeningControl();
}

// Qt moves the focus of a control that is being disabled or hidden on to the next one.
bool PageFrame::focusNextPrevChild(bool next)
{
    QWidget* focused = focusWidget();
    // When the page itself holds the focus it moves on normally; returning true tells Qt the move
    // is handled.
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
        // The focus is returned only while it still rests on the page or nowhere, so a control the
        // user has moved to keeps it.
        if (focusWidget() == this || focusWidget() == nullptr)
            control->setFocus(Qt::OtherFocusReason);
    }
    return SkinnedWindow::eventFilter(watched, event);
}

} // namespace ui
