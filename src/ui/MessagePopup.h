#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

// A message in the skin's card look: a dark rounded card with a thin edge, the caption in
// bold and the text in white, and one gold OK that closes it (so do Enter and Escape).
class MessagePopup final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kCornerRadius = 10;

    MessagePopup(const QString& caption, const QString& text, QWidget* parent = nullptr);

    QPushButton& okButton() const { return *m_ok; }
    const QLabel& textLabel() const { return *m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_caption;
    QLabel* m_text;
    QPushButton* m_ok;
};

} // namespace ui
