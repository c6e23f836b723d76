#include "ui/PageChrome.h"

#include "ui/CfkPicture.h"
#include "ui/ControlLooks.h"
#include "ui/StyleLookup.h"

#include <QStringView>
#include <utility>

namespace ui {

namespace {

// Where the header's buttons sit when the language file does not place them: top right,
// 16 pixels from the edges, minimise 8 pixels left of Exit.
const QRect kExitPlace(644, 16, 60, 37);
const QRect kMinimisePlace(599, 16, 37, 37);

// The hover state reuses the normal bitmap, and only the pressed state has a bitmap of its own.
PictureLook headerButtonLook(unsigned int normal, unsigned int pressed, StyleRecord style,
                             const QRect& defaultPlace)
{
    PictureLook look;
    look.normalBitmap = normal;
    look.hoverBitmap = normal;
    look.pressedBitmap = pressed;
    look.kindAndFlags = unsigned(PictureKind::HoverButton);
    // An empty rectangle means the language file did not place the button. Exit then sits at x 644
    // with width 60, ending at 704, which is 16 from the 720-wide page; minimise ends at 599 + 37
    // = 636, which is 8 left of Exit.
    if (style.rect.isEmpty())
        style.rect = defaultPlace;
    look.style = style;
    // The looked-up text serves as the tooltip, since the round button shows no text of its own.
    look.toolTip = style.text;
    look.transparent = true; // the header shows through around the round button
    return look;
}

PictureLook footerButtonLook(FooterButton::Look kind, const StyleRecord& style)
{
    // Outlined, and any other value, gets the back-button look.
    switch (kind) {
    case FooterButton::Look::Primary:
        return nextButtonLook(style);
    case FooterButton::Look::Wide:
        return wideButtonLook(style);
    default:
        return backButtonLook(style);
    }
}

// Reads the styles of one section of the language file.
struct StyleSource
{
    // Both members are references, so a StyleSource must not outlive the strings it was built
    // from; applyTexts uses its two only within the call.
    const QString& section;
    const QString& languageFile;

    StyleRecord operator()(const ChromeText& text) const
    {
        // The key is read as Latin-1 and the default text as UTF-8.
        return lookupStyle(section, QString::fromLatin1(text.key),
                           QString::fromUtf8(text.defaultText), languageFile);
    }
    StyleRecord operator()(const QString& key, QStringView defaultText) const
    {
        return lookupStyle(section, key, defaultText.toString(), languageFile);
    }
};

void applyFooterButton(CfkPicture* button, const FooterButton& entry, const StyleSource& style)
{
    if (button != nullptr)
        button->setLook(footerButtonLook(entry.look, style({entry.key, entry.defaultText})));
}

// A control of the page for a text or button it shows; none for one it leaves out.
CfkPicture* shownControl(const char* key, const SkinResources& skin, QWidget& page)
{
    // The control is a child of the page, so the page deletes it; PageChrome keeps only the raw
    // pointer.
    return key == nullptr ? nullptr : new CfkPicture(skin, &page);
}

} // namespace

PageChromeConfig numberedChromeConfig(ChromeText title, QString versionText, const char* versionKey,
                                      ChromeText copyright)
{
    // Fields that are not named keep their defaults, so minimise stays "MinButton" and
    // headerSection stays empty, which sends the header lookups to the page's own section.
    return {.exit = QStringLiteral("LabelExit"),
            .title = title,
            .versionText = std::move(versionText),
            .versionKey = versionKey,
            .copyright = copyright,
            .back = {"LabelBack", "Back", FooterButton::Look::Outlined},
            .next = {"LabelNext", "Next", FooterButton::Look::Primary}};
}

PageChrome::PageChrome(const SkinResources& skin, QWidget& page, PageChromeConfig config)
    : m_config(std::move(config)), m_exit(new CfkPicture(skin, &page)),
      m_minimise(new CfkPicture(skin, &page)),
      m_title(shownControl(m_config.title.key, skin, page)),
      m_version(shownControl(m_config.versionKey, skin, page)),
      m_copyright(shownControl(m_config.copyright.key, skin, page)),
      m_back(shownControl(m_config.back.key, skin, page)),
      m_next(shownControl(m_config.next.key, skin, page))
{
}

void PageChrome::setTitle(ChromeText title)
{
    m_config.title = title;
}

void PageChrome::applyTexts(const QString& styleSection, const QString& languageFile)
{
    const StyleSource page{styleSection, languageFile};
    const StyleSource header{
        m_config.headerSection.isEmpty() ? styleSection : m_config.headerSection, languageFile};
    // The numbers are the skin's bitmap ids for the normal and pressed states.
    m_exit->setLook(headerButtonLook(167, 10031, header(m_config.exit, u"Exit"), kExitPlace));
    m_minimise->setLook(
        headerButtonLook(10073, 10074, header(m_config.minimise, u"Minimise"), kMinimisePlace));
    if (m_title != nullptr)
        m_title->setLook(labelLook(page(m_config.title), palette::kPrimaryText, false));
    if (m_version != nullptr) {
        // The lookup supplies only the place and font, with an empty default; the shown text is
        // always the program's versionText.
        StyleRecord version = page({m_config.versionKey});
        version.text = m_config.versionText;
        m_version->setLook(labelLook(version, palette::kSecondaryText, false));
    }
    if (m_copyright != nullptr)
        m_copyright->setLook(labelLook(page(m_config.copyright), palette::kSecondaryText, false));
    applyFooterButton(m_back, m_config.back, page);
    applyFooterButton(m_next, m_config.next, page);
}

} // namespace ui
