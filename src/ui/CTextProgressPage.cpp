#include "ui/CTextProgressPage.h"

#include "ui/CPictureEx.h"
#include "ui/MarqueeStrip.h"

#include <chrono>
#include <QLabel>

namespace ui {

namespace {

constexpr QSize kWindowSize(250, 65);
constexpr int kCornerDiameter = 26;
constexpr unsigned int kBackgroundId = 10085;
constexpr unsigned int kStripGifId = 10086;
constexpr QRect kStripGeometry(19, 25, 212, 7);
constexpr QRect kStatusGeometry(19, 37, 212, 13);
constexpr QRect kElapsedGeometry(200, 37, 50, 13);
constexpr int kElapsedRefreshMs = 500;

qint64 steadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

CTextProgressPage::CTextProgressPage(const SkinResources& skin, QWidget* parent, Clock clock)
    : SkinnedWindow(skin, kWindowSize, kCornerDiameter, kBackgroundId, parent),
      m_clock(clock ? std::move(clock) : Clock(steadyClockMs)), m_strip(new CPictureEx(this)),
      m_status(makeLabel(this, kStatusGeometry)), m_elapsed(makeLabel(this, kElapsedGeometry))
{
    m_strip->setGeometry(kStripGeometry);
    if (m_strip->loadResource(skin, kStripGifId)) {
        m_strip->draw();
    } else {
        m_marquee = new MarqueeStrip(this);
        m_marquee->setGeometry(kStripGeometry);
    }
    m_elapsedTimer.setInterval(kElapsedRefreshMs);
    connect(&m_elapsedTimer, &QTimer::timeout, this, &CTextProgressPage::showElapsedTime);
}

void CTextProgressPage::setStatusText(const QString& text)
{
    m_status->setText(text);
}

QString CTextProgressPage::statusText() const
{
    return m_status->text();
}

QString CTextProgressPage::elapsedText() const
{
    return m_elapsed->text();
}

void CTextProgressPage::showEvent(QShowEvent* event)
{
    SkinnedWindow::showEvent(event);
    m_shownAtMs = m_clock();
    showElapsedTime();
    m_elapsedTimer.start();
    if (m_marquee != nullptr)
        m_marquee->start();
}

void CTextProgressPage::hideEvent(QHideEvent* event)
{
    m_elapsedTimer.stop();
    if (m_marquee != nullptr)
        m_marquee->stop();
    SkinnedWindow::hideEvent(event);
}

void CTextProgressPage::showElapsedTime()
{
    const qint64 seconds = std::max<qint64>(0, (m_clock() - m_shownAtMs) / 1000);
    m_elapsed->setText(QString::asprintf("%02d:%02d", int(seconds / 60), int(seconds % 60)));
}

} // namespace ui
