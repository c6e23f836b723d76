#pragma once

#include "ui/SkinnedWindow.h"
#include "ui/StyleLookup.h"

#include <QString>

namespace base {
class TextLookup;
}

namespace ui {

class CfkPicture;

// The style keys of a page's header buttons (a few pages name them differently).
struct PageHeaderKeys
{
    QString exit = QStringLiteral("LabelExit");
    QString minimise = QStringLiteral("MinButton");
    // The style section of the two buttons when it is not the page's own.
    QString section = {};
};

// A wizard page's frame: the 720 x 480 skinned window with the program's caption and the
// Exit and minimise buttons in the header. Their place and text come from the page's
// style section, read again each time the page shows; Exit asks the program to end like
// the desktop's close does.
class PageFrame : public SkinnedWindow
{
    Q_OBJECT

public:
    static constexpr QSize kPageSize{720, 480};
    static constexpr int kCornerDiameter = 40;

    PageFrame(const SkinResources& skin, const base::TextLookup& texts, QString styleSection,
              unsigned int backgroundId, QWidget* parent = nullptr, PageHeaderKeys keys = {});

    CfkPicture& exitButton() { return *m_exit; }
    CfkPicture& minimiseButton() { return *m_minimise; }

protected:
    const base::TextLookup& texts() const { return m_texts; }
    const QString& styleSection() const { return m_styleSection; }
    // A control's place, font and text from this page's style and text sections.
    StyleRecord style(const char* key, const char* defaultText) const;
    // Reads the frame's texts and places again; pages add their own controls.
    virtual void applyTexts();
    void showEvent(QShowEvent* event) override;

private:
    const base::TextLookup& m_texts;
    const QString m_styleSection;
    const PageHeaderKeys m_keys;
    CfkPicture* m_exit;
    CfkPicture* m_minimise;
};

} // namespace ui
