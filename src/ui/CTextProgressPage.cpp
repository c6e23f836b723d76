/*
 * Builds the long-job window on a skinned panel. Its strip plays the skin's animation, or a
 * MarqueeStrip takes the same rectangle when that animation does not load. A status label and an
 * elapsed-time label sit under the strip. Showing the window starts the elapsed count and the
 * marquee, and hiding stops them.
 */
#include "ui/CTextProgressPage.h"

#include "ui/CPictureEx.h"
#include "ui/MarqueeStrip.h"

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

QLabel* makeLabel(QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    applySmallWindowTextLook(*label);
    return label;
}

} // namespace

CTextProgressPage::CTextProgressPage(const SkinResources& skin, QWidget* parent, Clock clock)
    : SkinnedWindow(skin, kWindowSize, kCornerDiameter, kBackgroundId, parent),
      m_strip(new CPictureEx(this)), m_status(makeLabel(this, kStatusGeometry)),
      m_elapsed(new ElapsedTimeLabel(this, std::move(clock)))
{
    m_elapsed->setGeometry(kElapsedGeometry);
    m_strip->setGeometry(kStripGeometry);
    // The skin's strip animation is started once here and is not stopped by hideEvent. Only the
    // marquee and the elapsed label follow the window's visibility.
    if (m_strip->loadResource(skin, kStripGifId)) {
        m_strip->draw();
    } else {
        m_marquee = new MarqueeStrip(this);
        m_marquee->setGeometry(kStripGeometry);
    }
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
    m_elapsed->start();
    if (m_marquee != nullptr)
        m_marquee->start();
}

void CTextProgressPage::hideEvent(QHideEvent* event)
{
    m_elapsed->stop();
    if (m_marquee != nullptr)
        m_marquee->stop();
    SkinnedWindow::hideEvent(event);
}

} // namespace ui
