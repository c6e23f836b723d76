#pragma once

#include <QWidget>

namespace ui {

class SkinResources;

// The small mark beside a field that tells whether its text is acceptable: the skin's
// valid (10069) or invalid (10068) bitmap, or a tick or cross in the success or error
// colour without the skin. Hidden while the field says nothing.
class ValidityMark final : public QWidget
{
    Q_OBJECT
public:
    ValidityMark(const SkinResources& skin, QWidget* parent);

    // Shows the valid or the invalid mark.
    void showValid(bool valid);
    bool isValidShown() const { return m_valid; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlain(QPainter& painter) const;

    const SkinResources& m_skin;
    bool m_valid = false;
};

} // namespace ui
