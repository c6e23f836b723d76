#pragma once

#include <array>
#include <QWidget>

class QLineEdit;

namespace ui {

// An IPv4 address entered as four octet boxes in one raised field. Each box takes only
// digits making 0-255; a "." or a full box moves on to the next box and selects its text,
// so that typing replaces it. A "." typed in a box just reached that way is the same
// boundary and stays there. Backspace at the start of a box (or in one just reached) goes
// back to the previous one, and a whole dotted address pasted into any box fills all four.
class AddressField final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOctetCount = 4;

    explicit AddressField(QWidget* parent = nullptr);

    // The address as entered: empty when every box is empty, else the four boxes joined by
    // dots, a box left empty staying empty (not given, so never read as 0).
    QString text() const;
    // Shows a dotted address; anything that is not four octets 0-255 empties the field.
    void setText(const QString& address);
    void clear();

    QLineEdit& octet(int index) { return *m_octets.at(index); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int indexOf(const QObject* box) const;
    bool handleKey(int index, const QKeyEvent& key);
    void typeDigit(int index, const QString& digit);
    void focusOctet(int index, bool cursorAtEnd);
    void moveOn(int index);
    bool pasteAddress(const QString& pasted);

    std::array<QLineEdit*, kOctetCount> m_octets{};
    // The box that typing moved into, while nothing has been typed there yet; -1 when none.
    int m_reachedByTyping = -1;
};

} // namespace ui
