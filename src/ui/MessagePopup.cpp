/*
 * Builds a frameless modal message dialog with a bold caption, a wrapped plain-text body and an OK
 * button that accepts it, all stacked in a vertical layout that fixes the dialog to its contents'
 * size. The constructor creates and lays out the children. resizeEvent then cuts the window to a
 * rounded outline with a mask, and paintEvent draws the card inside that same outline. Both use
 * kCornerRadius, so the drawn edge follows the cut.
 */
#include "ui/MessagePopup.h"

#include "ui/SkinPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

namespace ui {

namespace {

const QColor kCard(0x1C, 0x25, 0x32);
const QColor kCardEdge(0x2E, 0x3A, 0x4A);
constexpr int kMargin = 20;
constexpr QSize kButtonSize(96, 34);

QFont popupFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QString okButtonSheet()
{
    return QStringLiteral(
        "QPushButton { background: #D9A600; color: #121821; border: none; border-radius: 6px; }"
        "QPushButton:hover { background: #F0BC14; }"
        "QPushButton:pressed { background: #B38900; padding-top: 2px; }"
        "QPushButton:focus { border: 2px solid #F0BC14; outline: none; }"
        "QPushButton:focus:!hover { border-color: #FFFFFF; }");
}

} // namespace

MessagePopup::MessagePopup(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_caption(new QLabel(caption, this)),
      m_text(new QLabel(text, this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(caption);
    setModal(true);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, palette::kPrimaryText);
    setPalette(colours);
    m_caption->setFont(popupFont(14, true));
    m_text->setFont(popupFont(14, false));
    m_text->setWordWrap(true);
    // Both labels share one fixed width, 360 less 20 on each side (320 pixels), so longer text
    // makes the popup taller rather than wider.
    m_caption->setFixedWidth(kWidth - 2 * kMargin);
    m_text->setFixedWidth(kWidth - 2 * kMargin);
    // Plain text, so a message with angle brackets or ampersands shows as typed instead of being
    // parsed as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ok->setFont(popupFont(13, true));
    m_ok->setFixedSize(kButtonSize);
    // As the default button, OK is pressed by Enter; Escape goes through QDialog's own reject.
    m_ok->setDefault(true);
    m_ok->setStyleSheet(okButtonSheet());
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* column = new QVBoxLayout(this);
    // Sides keep 20 pixels, while top and bottom take 16.
    column->setContentsMargins(kMargin, kMargin - 4, kMargin, kMargin - 4);
    column->setSpacing(12);
    column->addWidget(m_caption);
    column->addWidget(m_text);
    column->addLayout(buttons);
    // SetFixedSize pins the dialog to the layout's size hint, so the user cannot resize it and
    // each text change resizes it, which in turn reapplies the mask.
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_ok->setFocus();
}

void MessagePopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Where the platform keeps the corners the mask cuts, they take the page's dark colour.
    painter.fillRect(rect(), palette::kPageTop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCardEdge, 1));
    painter.setBrush(kCard);
    // The half-pixel inset puts the 1-pixel pen on whole pixels inside the widget, so the edge is
    // not half clipped at the window border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
}

// Without a compositor a window has no see-through corners: the mask cuts them.
void MessagePopup::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // toFillPolygon flattens the rounded corners into straight segments, and the integer polygon
    // becomes the mask region; pixels outside it are not part of the window.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace ui
