/*
 * Gives assistive tools a view of each CfkPicture. A factory hands Qt an accessible interface for
 * any object that casts to CfkPicture. That interface reports a button or static text from the
 * picture's kind, and it routes the press action to click(). installPictureAccessibility registers
 * the factory with Qt.
 */
#include "ui/CfkPictureAccessible.h"

#include "ui/CfkPicture.h"

#include <QAccessibleWidget>

namespace ui {

namespace {

class PictureAccessible final : public QAccessibleWidget
{
public:
    explicit PictureAccessible(CfkPicture* picture) : QAccessibleWidget(picture) {}

    QAccessible::Role role() const override
    {
        return picture()->isButton() ? QAccessible::Button : QAccessible::StaticText;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Labels keep only the widget's own actions, so press is offered and performed only for
        // buttons.
        if (picture()->isButton())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && picture()->isButton())
            picture()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    CfkPicture* picture() const { return static_cast<CfkPicture*>(widget()); }
};

QAccessibleInterface* pictureInterface(const QString&, QObject* object)
{
    // Any other object gets nullptr, which lets Qt fall through to its other factories.
    if (auto* picture = qobject_cast<CfkPicture*>(object))
        return new PictureAccessible(picture);
    return nullptr;
}

} // namespace

// Qt drops the factories when the application object ends, and installs each only once,
// so this is called for every control.
void installPictureAccessibility()
{
    QAccessible::installFactory(pictureInterface);
}

} // namespace ui
