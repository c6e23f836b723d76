#pragma once

#include "ui/PageChrome.h"
#include "ui/SkinnedWindow.h"
#include "ui/StyleLookup.h"

#include <initializer_list>
#include <QPointer>
#include <QString>
#include <vector>

namespace base {
class TextLookup;
}

namespace ui {

// A wizard page's frame: the 720 x 480 skinned window with the program's caption and the
// page's chrome (title, Exit and minimise in the header; version, copyright, Back and Next
// in the footer) as the page configures it. Their place and text come from the page's
// style section, read again each time the page shows; Exit asks the program to end like
// the desktop's close does. The page connects Back and Next to what they do.
//
// Keyboard: Tab walks the page's own controls in reading order, then Back and Next, then
// the header's buttons, and wraps. A page that shows puts the focus on its opening control. A
// control that is disabled (or hidden) while it has the focus leaves it on the page itself rather
// than on the next control, which during a flow would be Exit; it gets it back once enabled again,
// unless the user has moved on.
class PageFrame : public SkinnedWindow
{
    Q_OBJECT

public:
    static constexpr QSize kPageSize{720, 480};
    static constexpr int kCornerDiameter = 40;

    PageFrame(const SkinResources& skin, const base::TextLookup& texts, QString styleSection,
              unsigned int backgroundId, PageChromeConfig chrome, QWidget* parent = nullptr);

    CfkPicture& exitButton() { return m_chrome.exitButton(); }
    CfkPicture& minimiseButton() { return m_chrome.minimiseButton(); }
    // Only on a page whose chrome shows them.
    CfkPicture& backButton() { return *m_chrome.backButton(); }
    CfkPicture& nextButton() { return *m_chrome.nextButton(); }
    CfkPicture& versionLabel() { return *m_chrome.versionLabel(); }

protected:
    const base::TextLookup& texts() const { return m_texts; }
    const QString& styleSection() const { return m_styleSection; }
    PageChrome& chrome() { return m_chrome; }
    // A control's place, font and text from this page's style and text sections.
    StyleRecord style(const char* key, const char* defaultText) const;
    // Reads the frame's texts and places again; pages add their own controls.
    virtual void applyTexts();
    // Tab order: these controls as they are read on the page, then Back, Next, minimise and
    // Exit.
    void setTabChain(std::initializer_list<QWidget*> controls);
    // The controls that take the focus when the page shows, in order of preference: the
    // page's fields, then its primary button (and a button to fall back on when that one
    // is disabled). The first shown and enabled one gets it; when none is enabled, the
    // first shown one gets it as soon as it is.
    void setOpeningControls(std::initializer_list<QWidget*> controls);
    void focusOpeningControl();
    // A shown page (not one restored from the taskbar) focuses its opening control.
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds the focus on the page until control is enabled again.
    void focusPageUntilEnabled(QWidget* control);
    void stopWaitingForFocus();

    const base::TextLookup& m_texts;
    const QString m_styleSection;
    PageChrome m_chrome;
    std::vector<QPointer<QWidget>> m_openingControls;
    QPointer<QWidget> m_waitingForFocus;
};

} // namespace ui
