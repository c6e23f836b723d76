#pragma once

#include <memory>
#include <QComboBox>

namespace ui {

class CPicDrawC;

// A drop-down list whose items are pictures drawn by a strategy (the language list: one
// picture per language, cut from a strip). Each item's name is its text and accessible
// text, never drawn: screen readers and the type-ahead search use it.
class CODrawCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit CODrawCombo(QWidget* parent = nullptr);
    ~CODrawCombo() override;

    // Draws the items with pictures cut from the strip, each itemSize large.
    void configure(QPixmap strip, QSize itemSize);
    // Adds an item showing strip picture imageIndex (0 when outside the strip) and named
    // accessibleName for screen readers.
    void addItem(int imageIndex, const QString& accessibleName = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawArrow(QPainter& painter, const QRect& area) const;

    std::unique_ptr<CPicDrawC> m_strategy;
};

} // namespace ui
