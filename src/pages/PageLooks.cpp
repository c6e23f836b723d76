/*
 * Shared helpers for the wizard pages: the numbered chrome of the two address pages, a style
 * lookup bound to the language file in use, one stylesheet for text fields and combo boxes,
 * accessible names for fields, and placing plain controls from a style entry. The functions keep
 * no state of their own, so a page can call any of them again whenever its texts are re-read.
 */
#include "pages/PageLooks.h"

#include "app/session/WizardSession.h"
#include "base/TextLookup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace pages {

ui::PageChromeConfig addressPageChrome(app::WizardSession& session)
{
    return ui::numberedChromeConfig({"L1", "Talvenor IP Camera"},
                                    session.application().productVersionText(), "L9",
                                    {"L7", ui::kCopyrightLine});
}

ui::StyleRecord readStyle(const QString& styleSection, const char* key, const char* defaultText,
                          const base::TextLookup& texts)
{
    // The key is taken as Latin-1 and the default text as UTF-8, so defaults may hold non-ASCII
    // characters.
    return ui::lookupStyle(styleSection, QString::fromLatin1(key), QString::fromUtf8(defaultText),
                           texts.languageFile());
}

void applyFieldLook(QWidget& field)
{
    // Built once and shared by every call. The focused border grows by one pixel and the padding
    // shrinks by one, so the text stays put: 1 + 8 = 2 + 7 = 9 pixels from the edge.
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
    // A combo box's drop-down list is a separate view, so it is named too; any other widget gets
    // only its own name.
    if (auto* combo = qobject_cast<QComboBox*>(&field))
        combo->view()->setAccessibleName(name);
}

void placeControl(QWidget& control, const ui::StyleRecord& style)
{
    control.setGeometry(style.rect);
    control.setFont(ui::styleFont(style));
}

} // namespace pages
