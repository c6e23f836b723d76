#include "ui/AddressField.h"

#include "camera/Ipv4Text.h"
#include "ui/SkinPalette.h"

#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <utility>

namespace ui {

namespace {

constexpr int kLastOctet = AddressField::kOctetCount - 1;
constexpr int kOctetDigits = 3;
constexpr qreal kCornerRadius = 4;

// The boxes sit on the field's own panel: no frame or fill of their own.
const QString kOctetSheet =
    QStringLiteral("QLineEdit { background: transparent; color: #FFFFFF; border: none; padding: 0;"
                   " selection-background-color: #D9A600; selection-color: #121821; }"
                   "QLineEdit:disabled { color: #C8C8C8; }");
const QString kDotSheet = QStringLiteral("QLabel { background: transparent; color: #FFFFFF; }"
                                         "QLabel:disabled { color: #C8C8C8; }");

// Empty, or 0-255 written with up to three digits ("007" too).
const QRegularExpression kOctetPattern(QStringLiteral("([01]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])?"));

bool isDigitKey(const QKeyEvent& key)
{
    return key.text().size() == 1 && key.text().front().isDigit();
}

bool isModifierKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

} // namespace

AddressField::AddressField(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (int index = 0; index < kOctetCount; ++index) {
        auto* box = new QLineEdit(this);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(kOctetSheet);
        box->setValidator(new QRegularExpressionValidator(kOctetPattern, box));
        box->setAccessibleName(tr("Octet %1 of %2").arg(index + 1).arg(kOctetCount));
        // Tab moves from field to field; inside a field the keys of handleKey move.
        box->setFocusPolicy(index == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        box->installEventFilter(this);
        m_octets.at(index) = box;
        layout->addWidget(box, 1);
        if (index < kLastOctet) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setStyleSheet(kDotSheet);
            layout->addWidget(dot);
        }
    }
    setFocusProxy(m_octets.front());
}

QString AddressField::text() const
{
    QStringList octets;
    bool anyGiven = false;
    for (const QLineEdit* box : m_octets) {
        anyGiven = anyGiven || !box->text().isEmpty();
        octets.append(box->text().isEmpty() ? QString() : QString::number(box->text().toInt()));
    }
    return anyGiven ? octets.join(u'.') : QString();
}

void AddressField::setText(const QString& address)
{
    const auto octets = discovery::parseDottedQuad(address.trimmed().toLatin1());
    m_reachedByTyping = -1;
    for (int index = 0; index < kOctetCount; ++index)
        m_octets.at(index)->setText(octets ? QString::number(octets->at(index)) : QString());
}

void AddressField::clear()
{
    setText(QString());
}

int AddressField::indexOf(const QObject* box) const
{
    const auto found = std::find(m_octets.begin(), m_octets.end(), box);
    return found == m_octets.end() ? -1 : int(found - m_octets.begin());
}

bool AddressField::eventFilter(QObject* watched, QEvent* event)
{
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(index, static_cast<const QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
        m_reachedByTyping = -1; // a click puts the cursor where the user wants it
        break;
    case QEvent::FocusOut:
        if (m_reachedByTyping == index)
            m_reachedByTyping = -1; // left, whichever way: typing there starts afresh
        update();                   // the focus ring follows the boxes
        break;
    case QEvent::FocusIn:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key was taken here; other keys go on to the box (its validator refuses
// anything but digits).
bool AddressField::handleKey(int index, const QKeyEvent& key)
{
    if (isModifierKey(key))
        return false; // Shift on the way to a "." keeps the box as it was reached
    QLineEdit& box = *m_octets.at(index);
    // Every other key ends the state of a box just reached by typing; a "." renews it.
    const bool justReached = std::exchange(m_reachedByTyping, -1) == index;
    const bool atStart = justReached || (box.cursorPosition() == 0 && !box.hasSelectedText());
    const bool atEnd = box.cursorPosition() == box.text().size() && !box.hasSelectedText();
    if (key.matches(QKeySequence::Paste))
        return pasteAddress(QGuiApplication::clipboard()->text());
    if (key.text() == u"." || key.key() == Qt::Key_Period) {
        // The boundary between this box and the last one has been crossed already.
        if (justReached)
            m_reachedByTyping = index;
        else if (!box.text().isEmpty() && index < kLastOctet)
            moveOn(index + 1);
        return true;
    }
    if ((key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Left) && atStart && index > 0) {
        focusOctet(index - 1, true);
        return true;
    }
    if (key.key() == Qt::Key_Right && atEnd && index < kLastOctet) {
        focusOctet(index + 1, false);
        return true;
    }
    if (isDigitKey(key)) {
        typeDigit(index, key.text());
        return true;
    }
    return false;
}

// A digit typed into a full box goes on to the next box; a box that becomes full moves
// the focus on, so that "192168001020" fills all four.
void AddressField::typeDigit(int index, const QString& digit)
{
    QLineEdit* box = m_octets.at(index);
    const bool full = box->text().size() >= kOctetDigits && !box->hasSelectedText();
    if (full) {
        if (index == kLastOctet)
            return;
        focusOctet(++index, false);
        box = m_octets.at(index);
    }
    box->insert(digit); // the validator undoes a value over 255
    const bool nowFull =
        box->text().size() == kOctetDigits && box->cursorPosition() == kOctetDigits;
    if (nowFull && index < kLastOctet)
        moveOn(index + 1);
}

// The next box is selected whole so that typing replaces it; going back puts the cursor
// at the end of the previous box.
void AddressField::focusOctet(int index, bool cursorAtEnd)
{
    QLineEdit& box = *m_octets.at(index);
    box.setFocus(Qt::OtherFocusReason);
    if (cursorAtEnd)
        box.end(false);
    else
        box.selectAll();
}

// Typing crossed into the box at index: its text is selected, and a "." typed next stays.
void AddressField::moveOn(int index)
{
    focusOctet(index, false);
    m_reachedByTyping = index;
}

// A whole address fills the four boxes; anything else goes to the box as typed text.
bool AddressField::pasteAddress(const QString& pasted)
{
    if (!discovery::parseDottedQuad(pasted.trimmed().toLatin1()))
        return false;
    setText(pasted);
    focusOctet(kLastOctet, true);
    return true;
}

void AddressField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = std::any_of(m_octets.begin(), m_octets.end(),
                                     [](const QLineEdit* box) { return box->hasFocus(); });
    const qreal penWidth = focused ? 2 : 1;
    painter.setPen(QPen(focused ? palette::kAccent : palette::kPanelBorder, penWidth));
    painter.setBrush(isEnabled() ? palette::kPanel : palette::kPageBottom);
    const qreal inset = penWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                            kCornerRadius);
}

void AddressField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace ui
