#include "ui/CProgressBarPage.h"

#include "app/WizardSession.h"
#include "ui/BusyRing.h"
#include "ui/CPictureEx.h"

namespace ui {

namespace {

constexpr QSize kWindowSize(250, 65);
constexpr int kCornerDiameter = 26;
constexpr unsigned int kBackgroundId = 10085;
constexpr unsigned int kSpinnerGifId = 5049;
constexpr int kBusyRingDiameter = 40;

} // namespace

CProgressBarPage::CProgressBarPage(const SkinResources& skin, QWidget* page)
    : SkinnedWindow(skin, kWindowSize, kCornerDiameter, kBackgroundId, page),
      m_spinner(new CPictureEx(this))
{
    // A tool window of the page: kept above it by the window manager, never activated.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_spinner->setGeometry(rect());
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_spinner->loadResource(skin, kSpinnerGifId))
        return;
    m_busyRing = new BusyRing(this);
    QRect ring(0, 0, kBusyRingDiameter, kBusyRingDiameter);
    ring.moveCenter(rect().center());
    m_busyRing->setGeometry(ring);
    m_busyRing->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CProgressBarPage::follow(const app::WizardSession& session)
{
    connect(&session, &app::WizardSession::waitingChanged, this, &CProgressBarPage::setWaiting);
}

void CProgressBarPage::setWaiting(bool waiting)
{
    if (!waiting) {
        m_spinner->stop();
        if (m_busyRing != nullptr)
            m_busyRing->stop();
        hide();
        return;
    }
    placeOverPage();
    m_spinner->draw();
    if (m_busyRing != nullptr)
        m_busyRing->start();
    show();
    raise();
}

void CProgressBarPage::placeOverPage()
{
    const QWidget* page = parentWidget();
    if (page == nullptr)
        return;
    QRect placed(QPoint(), size());
    placed.moveCenter(page->frameGeometry().center());
    move(placed.topLeft());
}

} // namespace ui
