#include "pages/PageLooks.h"

#include "base/TextLookup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace pages {

namespace {

struct ButtonBitmaps
{
    unsigned int normal;
    unsigned int hover;
    unsigned int disabled;
    unsigned int pressed;
};

ui::PictureLook buttonLook(const ui::StyleRecord& style, ButtonBitmaps bitmaps,
                           const QColor& textColor)
{
    ui::PictureLook look;
    look.normalBitmap = bitmaps.normal;
    look.hoverBitmap = bitmaps.hover;
    look.disabledBitmap = bitmaps.disabled;
    look.pressedBitmap = bitmaps.pressed;
    look.kindAndFlags = unsigned(ui::PictureKind::HoverButton) | ui::picture_flags::kTextOverBitmap;
    look.style = style;
    look.normalTextColor = textColor;
    look.hoverTextColor = textColor;
    look.pressedTextColor = textColor;
    look.pressOffset = QPoint(0, 1);
    return look;
}

} // namespace

ui::PictureLook labelLook(const ui::StyleRecord& style, const QColor& color, bool wraps)
{
    ui::PictureLook look;
    look.kindAndFlags =
        unsigned(ui::PictureKind::Label) | (wraps ? ui::picture_flags::kWordBreak : 0U);
    look.style = style;
    look.normalTextColor = color;
    return look;
}

ui::PictureLook nextButtonLook(const ui::StyleRecord& style)
{
    return buttonLook(style, {10042, 10042, 10061, 10041}, ui::palette::kTextOnAccent);
}

ui::PictureLook backButtonLook(const ui::StyleRecord& style)
{
    return buttonLook(style, {10040, 10040, 10060, 10039}, ui::palette::kPrimaryText);
}

ui::PictureLook wideButtonLook(const ui::StyleRecord& style)
{
    return buttonLook(style, {10050, 10050, 10063, 10051}, ui::palette::kTextOnAccent);
}

ui::PictureLook smallButtonLook(const ui::StyleRecord& style)
{
    return buttonLook(style, {10052, 10052, 10062, 10053}, ui::palette::kPrimaryText);
}

ui::StyleRecord readStyle(const QString& styleSection, const char* key, const char* defaultText,
                          const base::TextLookup& texts)
{
    return ui::lookupStyle(styleSection, QString::fromLatin1(key), QString::fromUtf8(defaultText),
                           texts.languageFile());
}

void applyFieldLook(QWidget& field)
{
    static const QString kFieldSheet = QStringLiteral(
        "QLineEdit, QComboBox { background: #222C39; color: #FFFFFF; border: 1px solid #33404F;"
        " border-radius: 4px; padding: 0 8px; selection-background-color: #D9A600;"
        " selection-color: #121821; }"
        "QLineEdit:focus, QComboBox:focus { border: 2px solid #D9A600; padding: 0 7px; }"
        "QLineEdit:disabled, QComboBox:disabled { color: #C8C8C8; background: #1C2532; }");
    field.setStyleSheet(kFieldSheet);
}

void nameField(QWidget& field, const QString& name)
{
    field.setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(&field))
        combo->view()->setAccessibleName(name);
}

void placeControl(QWidget& control, const ui::StyleRecord& style)
{
    control.setGeometry(style.rect);
    control.setFont(ui::styleFont(style));
}

} // namespace pages
