#include "ui/CProgressBarPage.h"

#include "app/controller/WaitingStep.h"
#include "app/session/WizardSession.h"
#include "base/TextLookup.h"
#include "ui/BusyRing.h"
#include "ui/CPictureEx.h"
#include "ui/SkinResources.h"

#include <QEvent>
#include <QPainter>

namespace ui {

namespace {

// Wider than the skin's panel, for a step's line: the panel's ends at the window's ends and its
// middle column stretched between them (the panel is a vertical gradient in a 1 px border).
constexpr QSize kWindowSize(360, 65);
constexpr int kPanelHalf = 125;
constexpr int kCornerDiameter = 26;
constexpr unsigned int kBackgroundId = 10085;
constexpr unsigned int kSpinnerGifId = 5049;
// The skin's spinner is a panel-sized animation turning on the panel's left; only that part
// shows. The text is right of it.
constexpr QRect kSpinnerGifGeometry(0, 0, 250, 65);
constexpr QRect kSpinnerArea(0, 0, 60, 65);
constexpr QPoint kSpinnerCentre(34, 32);
constexpr int kBusyRingDiameter = 40;
constexpr QRect kStepGeometry(60, 14, 286, 17);
constexpr QRect kElapsedGeometry(60, 34, 286, 15);

} // namespace

CProgressBarPage::CProgressBarPage(const SkinResources& skin, QWidget* page,
                                   ElapsedTimeLabel::Clock clock)
    : SkinnedWindow(skin, kWindowSize, kCornerDiameter, kBackgroundId, page),
      m_spinner(new CPictureEx(this)), m_step(new QLabel(this)),
      m_elapsed(new ElapsedTimeLabel(this, std::move(clock)))
{
    // A tool window of the page: kept above it by the window manager, never activated.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(app::waitingTitleText(base::TextLookup())); // the built-in text
    applySmallWindowTextLook(*m_step);
    m_step->setGeometry(kStepGeometry);
    m_elapsed->setGeometry(kElapsedGeometry);
    m_spinner->setGeometry(kSpinnerGifGeometry);
    m_spinner->setMask(QRegion(kSpinnerArea));
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->lower();
    if (m_spinner->loadResource(skin, kSpinnerGifId))
        return;
    m_busyRing = new BusyRing(this);
    QRect ring(0, 0, kBusyRingDiameter, kBusyRingDiameter);
    ring.moveCenter(kSpinnerCentre);
    m_busyRing->setGeometry(ring);
    m_busyRing->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CProgressBarPage::follow(const app::WizardSession& session)
{
    m_session = &session;
    connect(&session, &app::WizardSession::waitingChanged, this, &CProgressBarPage::followWait);
    connect(&session, &app::WizardSession::waitingStepChanged, this,
            &CProgressBarPage::setStepText);
    if (parentWidget() != nullptr)
        parentWidget()->installEventFilter(this);
}

// Only the page in front shows the session's wait.
void CProgressBarPage::followWait(bool waiting)
{
    const QWidget* page = parentWidget();
    if (waiting && (page == nullptr || !page->isVisible()))
        return;
    if (waiting) {
        setAccessibleName(app::waitingTitleText(m_session->texts()));
        setStepText(m_session->waitingStepText());
    }
    setWaiting(waiting);
}

void CProgressBarPage::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    if (m_panelRatio != ratio) {
        m_panel = skin().bitmap(kBackgroundId, ratio);
        m_panelRatio = ratio;
    }
    if (m_panel.isNull()) {
        SkinnedWindow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const qreal h = height();
    const auto source = [ratio, h](qreal x, qreal w) {
        return QRectF(x * ratio, 0, w * ratio, h * ratio);
    };
    painter.drawPixmap(QRectF(0, 0, kPanelHalf, h), m_panel, source(0, kPanelHalf));
    painter.drawPixmap(QRectF(kPanelHalf, 0, width() - 2 * kPanelHalf, h), m_panel,
                       source(kPanelHalf - 1, 1));
    painter.drawPixmap(QRectF(width() - kPanelHalf, 0, kPanelHalf, h), m_panel,
                       source(kPanelHalf, kPanelHalf));
}

// A platform that activates the window anyway (offscreen does) gives the activation back to
// the page, whose focus stays where it was.
void CProgressBarPage::changeEvent(QEvent* event)
{
    SkinnedWindow::changeEvent(event);
    QWidget* page = parentWidget();
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && page != nullptr &&
        page->isVisible())
        page->activateWindow();
}

bool CProgressBarPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide && isVisible())
        setWaiting(false);
    return SkinnedWindow::eventFilter(watched, event);
}

void CProgressBarPage::setStepText(const QString& text)
{
    m_stepText = text;
    m_step->setText(m_step->fontMetrics().elidedText(text, Qt::ElideRight, m_step->width()));
    m_step->setAccessibleName(text);
    setAccessibleDescription(text);
}

QString CProgressBarPage::shownStepText() const
{
    return m_step->text();
}

QString CProgressBarPage::elapsedText() const
{
    return m_elapsed->text();
}

void CProgressBarPage::setWaiting(bool waiting)
{
    if (!waiting) {
        m_spinner->stop();
        if (m_busyRing != nullptr)
            m_busyRing->stop();
        m_elapsed->stop();
        hide();
        return;
    }
    placeOverPage();
    m_spinner->draw();
    if (m_busyRing != nullptr)
        m_busyRing->start();
    if (!isVisible())
        m_elapsed->start();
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
